// The start-up baseline: a plain Qt Widgets main window of the program's
// shape, built from stock parts and shown once. The benchmark counts the shape
// from the real main window and passes it here:
//   --menu TITLE ITEMS    a menu of the menu bar; ITEMS has one letter per
//                         entry: 'a' an item, '-' a separator
//   --icon-size N         the tool bars' icon size (set before them)
//   --tool-bar ITEMS      a tool bar: 'b' a button, 'h' a hidden button,
//                         '-' a separator (the second one starts a new row)
//   --panel WIDTH         a sunken status bar panel of that width
//   --surface WxH         the size of the widget in the scroll area
//   --quit-after-first-paint  quit once the widget in the scroll area has been
//                         painted for the first time, as the program does
// Every button shows the same stock icon of the style.
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <cstdio>

#include "app/quit_after_first_paint.h"

namespace {

/// The widget in the scroll area: an image of the surface's size, black.
class Surface : public QWidget {
 public:
  Surface(QSize size, QWidget* parent) : QWidget(parent), image_(size, QImage::Format_RGB32) {
    image_.fill(Qt::black);
    setFixedSize(size);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    p.drawImage(e->rect(), image_, e->rect());
  }

 private:
  QImage image_;
};

int Usage(const char* problem) {
  std::fprintf(stderr, "startup baseline: %s\n", problem);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Baseline");
  const QIcon stock = window.style()->standardIcon(QStyle::SP_FileIcon);

  QSize surfaceSize(800, 600);
  int iconSize = 20;
  bool firstBar = true;
  QStatusBar* status = nullptr;
  bool quitAfterFirstPaint = false;
  const QStringList args = QApplication::arguments();
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString& arg = args[i];
    const auto value = [&]() -> QString { return i + 1 < args.size() ? args[++i] : QString(); };
    if (arg == "--quit-after-first-paint") {
      quitAfterFirstPaint = true;
    } else if (arg == "--menu") {
      const QString title = value();
      const QString items = value();
      QMenu* menu = window.menuBar()->addMenu(title);
      int n = 0;
      for (QChar c : items) {
        if (c == '-') {
          menu->addSeparator();
        } else {
          menu->addAction(QString("Item %1").arg(++n));
        }
      }
    } else if (arg == "--icon-size") {
      iconSize = value().toInt();
    } else if (arg == "--tool-bar") {
      if (!firstBar) window.addToolBarBreak();
      firstBar = false;
      QToolBar* bar = window.addToolBar("Tools");
      bar->setMovable(false);
      bar->setIconSize(QSize(iconSize, iconSize));
      for (QChar c : value()) {
        if (c == '-') {
          bar->addSeparator();
          continue;
        }
        auto* b = new QToolButton(bar);
        b->setIcon(stock);
        b->setIconSize(QSize(iconSize, iconSize));
        b->setAutoRaise(true);
        bar->addWidget(b)->setVisible(c != 'h');
      }
    } else if (arg == "--panel") {
      if (!status) {
        status = window.statusBar();
        status->setSizeGripEnabled(true);
      }
      auto* panel = new QLabel(status);
      panel->setFixedWidth(value().toInt());
      panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      status->addWidget(panel);
    } else if (arg == "--surface") {
      const QStringList wh = value().split('x');
      if (wh.size() != 2) return Usage("--surface needs WIDTHxHEIGHT");
      surfaceSize = QSize(wh[0].toInt(), wh[1].toInt());
    } else {
      return Usage("unknown argument");
    }
  }

  auto* scroll = new QScrollArea(&window);
  auto* surface = new Surface(surfaceSize, scroll);
  scroll->setWidget(surface);
  scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  window.setCentralWidget(scroll);

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    window.resize(screen->availableSize());
  }
  window.showMaximized();
  if (quitAfterFirstPaint) {
    surface->installEventFilter(new app::QuitAfterFirstPaint(&window));
  }
  return QApplication::exec();
}
