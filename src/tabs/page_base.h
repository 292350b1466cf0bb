#pragma once
// The base of every game page and the page of ids that have none of their own yet.
#include <string>

#include "tabs/bg_widget.h"
#include "tabs/page_context.h"

namespace mv {

// A game page: the shared background and the context the page is built from. A page
// class takes the context in its constructor and lays itself out in build(), which the
// tab factory calls once, right after construction (the constructor of this base cannot
// reach the page's own build). Pages are built afresh on every switch and keep no state
// of their own between builds.
class PageBase : public BgWidget {
  Q_OBJECT
 public:
  explicit PageBase(const PageContext& ctx, QWidget* parent = nullptr);
  virtual void build() = 0;

 protected:
  PageContext ctx;
};

// The page of an id without a page of its own: the id in upper case as the title, in
// GRAY2, without hint (the kit's placeholder frame).
class PlaceholderTab : public PageBase {
  Q_OBJECT
 public:
  PlaceholderTab(const PageContext& ctx, std::string tab_id);
  void build() override;
  const std::string& tab_id() const { return tab_id_; }

 private:
  std::string tab_id_;
};

}  // namespace mv
