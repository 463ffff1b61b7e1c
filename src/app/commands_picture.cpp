// The File menu's picture commands: Export Picture, Print and Copy Picture.
// Each draws the surface as it is now through the core's picture routine: the
// scene, and the rays of the last run while the surface still shows them.
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QPrintDialog>

#include "app/main_window.h"
#include "app/picture_commands.h"
#include "optics/ledger_text.h"
#include "project/file_commands.h"
#include "render/hit_readout.h"

namespace app {

namespace {

const QString kFilters[] = {"PNG image (*.png)", "SVG drawing (*.svg)", "PDF document (*.pdf)"};
constexpr PictureFormat kFilterFormats[] = {PictureFormat::Png, PictureFormat::Svg,
                                            PictureFormat::Pdf};

PictureFormat FormatOfFilter(const QString& filter) {
  for (size_t i = 0; i < std::size(kFilters); ++i) {
    if (filter == kFilters[i]) return kFilterFormats[i];
  }
  return PictureFormat::Png;
}

PictureUse UseOf(PictureFormat format) {
  switch (format) {
    case PictureFormat::Svg:
      return PictureUse::Svg;
    case PictureFormat::Pdf:
      return PictureUse::Pdf;
    case PictureFormat::Png:
      break;
  }
  return PictureUse::Png;
}

/// The settings of a picture of the window's surface as it is now.
PictureSettings SettingsFor(MainWindow& form, const ExportChoices& choices) {
  const PictureCommands& p = form.Pictures();
  PictureSettings s;
  s.scale = choices.scale;
  s.palette = choices.palette;
  // Rays stay on the surface from a run until the next change repaints it;
  // the picture shows them while the surface does.
  // A lesson's hidden rays stay out of its pictures too.
  s.withRays = form.SurfaceShowsRays() && !form.RaysHidden();
  s.decimalSeparator = form.DecimalSeparator();
  s.introduction = choices.introduction;
  if (choices.rayTable && p.rayTableRows) {
    s.table = p.rayTableRows();
    for (int c = 0; c < optics::kLedgerColumnCount; ++c) {
      s.tableNumbers.push_back(optics::IsNumberColumn(static_cast<optics::LedgerColumn>(c)));
    }
  }
  if (s.withRays && p.runMarks) s.overlay = p.runMarks;
  return s;
}

bool RayTableShown(const PictureCommands& p) {
  return p.rayTableRows && !p.rayTableRows().empty();
}

ExportDialog& OptionsDialog(MainWindow& form) {
  PictureCommands& p = form.Pictures();
  if (!p.optionsDialog) p.optionsDialog = new ExportDialog(&form);
  return *p.optionsDialog;
}

}  // namespace

PictureCommands& MainWindow::Pictures() {
  if (!pictures_) {
    pictures_ = std::make_unique<PictureCommands>();
    // The ray table goes into a PDF or print while it is shown, with the
    // cells as the table shows them; the readout's marks go on the picture.
    pictures_->rayTableRows = [this] {
      TextTable table;
      if (!rayDock_ || !rayDock_->isVisible() || inspector_.Rows().empty()) return table;
      std::vector<std::string> header;
      for (int c = 0; c < optics::kLedgerColumnCount; ++c) {
        header.push_back(optics::LedgerHeadingWithUnit(static_cast<optics::LedgerColumn>(c)));
      }
      table.push_back(std::move(header));
      for (const optics::LedgerRow& row : inspector_.Rows()) {
        std::vector<std::string> cells;
        for (int c = 0; c < optics::kLedgerColumnCount; ++c) {
          cells.push_back(
              optics::LedgerCell(row, static_cast<optics::LedgerColumn>(c), DecimalSeparator()));
        }
        table.push_back(std::move(cells));
      }
      return table;
    };
    pictures_->runMarks = [this](platform::Canvas& c) {
      const auto marked = inspector_.Marked();
      if (marked && inspector_.Showable(wb) && *marked < inspector_.Rows().size()) {
        render::DrawHitReadout(wb.scene, c, inspector_.Rows()[*marked], DecimalSeparator());
      }
    };
  }
  return *pictures_;
}

void MainWindow::ExportPicture() {
  PictureCommands& p = Pictures();
  if (!p.saveDialog) {
    p.saveDialog = new QFileDialog(this, "Export Picture", fileDialogFolder_);
    p.saveDialog->setObjectName("SavePictureDialog1");
    p.saveDialog->setAcceptMode(QFileDialog::AcceptSave);
    p.saveDialog->setFileMode(QFileDialog::AnyFile);
    p.saveDialog->setNameFilters(QStringList(std::begin(kFilters), std::end(kFilters)));
    // The overwrite question comes after the extension rule, as in Save as.
    p.saveDialog->setOption(QFileDialog::DontConfirmOverwrite, true);
  }
  QFileDialog& dialog = *p.saveDialog;
  // The project's name in the project's folder; without an extension, so that
  // the file type chosen in the dialog adds its own.
  if (!wb.scene.FileName.empty()) {
    const QFileInfo project(QString::fromStdString(wb.scene.FileName));
    dialog.setDirectory(project.absolutePath());
    dialog.selectFile(project.completeBaseName());
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;

  const QString chosen = dialog.selectedFiles().constFirst();
  const PictureFormat format =
      FormatOfName(chosen).value_or(FormatOfFilter(dialog.selectedNameFilter()));
  const QString path = WithPictureSuffix(chosen, format);
  if (QFileInfo::exists(path) &&
      Ask(project::kReplacePrompt, platform::Buttons::OkCancel) != platform::Answer::Ok) {
    return;
  }
  if (!OptionsDialog(*this).Ask(UseOf(format), p.exportChoices, RayTableShown(p))) return;

  const QString error = WritePicture(path, format, wb.scene, SettingsFor(*this, p.exportChoices));
  if (!error.isEmpty()) ShowMessage(error.toStdString());
}

void MainWindow::PrintPicture() {
  PictureCommands& p = Pictures();
  if (!OptionsDialog(*this).Ask(PictureUse::Print, p.printChoices, RayTableShown(p))) return;
  if (!p.printer) {
    p.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p.printer->setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
  }
  QPrintDialog dialog(p.printer.get(), this);
  dialog.setObjectName("PrintDialog1");
  if (dialog.exec() != QDialog::Accepted) return;
  // Whatever margins were chosen, the picture keeps clear of the paper's edge.
  KeepPaperMargins(*p.printer);
  if (!PaintDocument(*p.printer, wb.scene, SettingsFor(*this, p.printChoices))) {
    ShowMessage("The picture could not be printed.");
  }
}

void MainWindow::CopyPicture() {
  PictureSettings settings = SettingsFor(*this, Pictures().exportChoices);
  settings.scale = 2;
  const QImage image = PictureImage(wb.scene, settings);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  auto* data = new QMimeData;
  data->setImageData(image);
  data->setData("image/png", png);
  QApplication::clipboard()->setMimeData(data);
}

}  // namespace app
