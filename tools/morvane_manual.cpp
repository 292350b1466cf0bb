// Turns a manual written in Markdown into a PDF with Qt's own text layout:
//   morvane_manual IN.md OUT.pdf "Title"
// The build runs it for the German and the English manual.
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: morvane_manual IN.md OUT.pdf TITLE\n");
    return 2;
  }
  QFile in(QString::fromLocal8Bit(argv[1]));
  if (!in.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "[Manual] cannot read %s\n", argv[1]);
    return 1;
  }
  const QString markdown = QString::fromUtf8(in.readAll());

  QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
  pdf.setTitle(QString::fromUtf8(argv[3]));
  pdf.setCreator("morvane_manual");
  pdf.setResolution(96);
  pdf.setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter));

  QTextDocument doc;
  QFont body("DejaVu Sans");
  body.setPixelSize(13);
  doc.setDefaultFont(body);
  doc.setMarkdown(markdown);
  // Headings in the game's orange, a little air between blocks.
  doc.setDefaultStyleSheet("h1, h2 { color: #FA4C29; } p, li { line-height: 140%; }");
  doc.setHtml(doc.toHtml());
  const QRect page = pdf.pageLayout().paintRectPixels(pdf.resolution());
  doc.setPageSize(page.size());

  QPainter painter;
  if (!painter.begin(&pdf)) {
    std::fprintf(stderr, "[Manual] cannot write %s\n", argv[2]);
    return 1;
  }
  const int pages = doc.pageCount();
  for (int i = 0; i < pages; ++i) {
    if (i > 0) pdf.newPage();
    painter.save();
    painter.translate(0, -i * page.height());
    doc.drawContents(&painter, QRectF(0, i * page.height(), page.width(), page.height()));
    painter.restore();
  }
  painter.end();
  return 0;
}
