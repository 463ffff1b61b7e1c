// The pictures stored in the program when it was built, and the faces the
// tool buttons show from them.
#include <gtest/gtest.h>

#include <QToolBar>
#include <QToolButton>
#include <memory>

#include "app/icons.h"
#include "app/main_window.h"
#include "app/picture_store.h"

namespace {

// Catches a table the build wrote wrongly (a picture missing, shifted bytes,
// another format): every picture the program draws is stored, and the stored
// one is the drawn one, pixel for pixel.
TEST(StoredPictures, AreThePicturesTheProgramDraws) {
  const std::vector<app::NamedPicture> drawn = app::DrawEveryStoredPicture();
  ASSERT_GT(drawn.size(), 25u);
  for (const app::NamedPicture& picture : drawn) {
    const QImage stored = app::StoredPicture(picture.name);
    ASSERT_FALSE(stored.isNull()) << picture.name.toStdString();
    EXPECT_EQ(stored.format(), picture.image.format()) << picture.name.toStdString();
    EXPECT_TRUE(stored == picture.image) << picture.name.toStdString();
  }
  EXPECT_TRUE(app::StoredPicture("no such picture").isNull());
}

// Catches the tool bars' own icon size (24), which a button in a tool bar is
// painted at whatever its own: every face was then drawn again at double
// density on the first paint and shrunk.
TEST(StoredPictures, ToolButtonsArePaintedAtTheirFacesSize) {
  const auto form = std::make_unique<app::MainWindow>();
  int faces = 0;
  for (const QToolButton* b : form->findChildren<QToolButton*>()) {
    if (!b->objectName().startsWith("SpeedButton") || b->icon().isNull()) continue;
    ++faces;
    const auto* bar = qobject_cast<const QToolBar*>(b->parentWidget());
    ASSERT_NE(bar, nullptr) << b->objectName().toStdString();
    EXPECT_EQ(bar->iconSize(), QSize(20, 20)) << b->objectName().toStdString();
    EXPECT_EQ(b->iconSize(), QSize(20, 20)) << b->objectName().toStdString();
  }
  EXPECT_GE(faces, 25) << "every face of the two tool bars";
}

}  // namespace
