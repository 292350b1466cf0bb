// The DJ gear, production gear and software pages: the built-in items read-only,
// the player's own items in an editable table.
#include "editor/content_pages.h"
#include "editor/editor_pages.h"
#include "ui/qstr.h"

namespace mv::editor {

// The equipment file holds DJ and production rows together; the page takes only those of its
// category, and the same category goes along with each add, save and pick.
EditorPage* equipment_page(const std::string& category) {
  // Whatever is not "dj" falls to "prod": equipment_page("studio") gives the production page.
  const std::string cat = category == "dj" ? "dj" : "prod";
  const std::string label = gear_label(cat);
  EditorList all = read_editor_list(EQUIPMENT_FILE);
  all.rows = gear_rows_of(all.rows, cat);
  ItemPageSpec spec;
  spec.file = qs(EQUIPMENT_FILE);
  spec.intro = tq("ed_eq_builtin_long", {{"label", label}});
  spec.heading = tq("ed_eq_custom_header", {{"label", label}});
  spec.builtin_headers = header_texts({"ed_col_id", "ed_col_name", "ed_col_price", "ed_col_quality", "ed_col_desc"});
  spec.builtin_cells = builtin_gear_cells(cat);
  spec.builtin_stretch = {1, 4};
  spec.columns = gear_columns();
  // The functions stored in the spec are called after this one has returned, so they copy cat
  // instead of referring to it.
  spec.new_row = [cat](const Json& rows) { return new_gear_row(rows, cat); };
  spec.fields = gear_form_fields;
  spec.save = [cat](Json& rows) { return save_gear(cat, rows); };
  // Filters file rows just as the first read above does.
  spec.pick = [cat](const Json& file_rows) { return gear_rows_of(file_rows, cat); };
  return new ItemPage(std::move(all), std::move(spec));
}

// Unlike the gear page it sets no pick and filters nothing: all rows of the software file belong
// to the page.
EditorPage* software_page() {
  ItemPageSpec spec;
  spec.file = qs(SOFTWARE_FILE);
  spec.intro = tq("ed_sw_builtin");
  spec.heading = tq("ed_sw_custom");
  spec.builtin_headers =
      header_texts({"ed_col_id", "ed_col_name", "ed_col_monthly", "ed_col_onetime", "=Prod+", "=DJ+"});
  spec.builtin_cells = builtin_software_cells();
  spec.builtin_height = 150;
  spec.builtin_stretch = {1};
  spec.columns = software_columns();
  spec.new_row = [](const Json& rows) { return new_software_row(rows); };
  spec.fields = software_form_fields;
  spec.save = [](Json& rows) { return save_software(rows); };
  return new ItemPage(read_editor_list(SOFTWARE_FILE), std::move(spec));
}

}  // namespace mv::editor
