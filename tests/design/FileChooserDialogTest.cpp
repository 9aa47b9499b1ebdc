// The screens' save panels and folder choosers go through the platform's chooser: what they ask it, and
// what its answer (or a cancel, or a hand-driven accept) does to them.
#include "tests/support/view/QmlFixture.h"

#include "tests/support/view/RecordingChooser.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

// Drives two dialogs, one for saving a file and one for choosing a folder, against a recording
// chooser that stands in for the platform's. Opening a dialog adds a request to the chooser's
// asked list, and the test then answers by calling pending with a URL, or with nullopt for a
// cancel. The answer comes back as the dialog's accepted or rejected signal and its selected file
// or folder. The steps build on each other: the signal counts, the request count and the selected
// file all carry over from one open to the next.
const QByteArray dialogsQml = R"qml(
import QtQuick
import Pindrel.Design
Item {
    property alias save: save
    property alias folder: folder
    property url chosenFolder
    FileChooserDialog {
        id: save
        title: "Save SQL Script"
        fileMode: FileChooserDialog.SaveFile
        nameFilters: ["SQL script (*.sql)", "All files (*)"]
        defaultSuffix: "sql"
        selectedFile: "file:///home/ada/Documents/orders.sql"
    }
    FileChooserDialog {
        id: folder
        fileMode: FileChooserDialog.Folder
        title: "Choose the export folder"
        acceptLabel: "Use This Folder"
        currentFolder: "file:///srv/exports"
        onAccepted: chosenFolder = selectedFolder
    }
}
)qml";

} // namespace

TEST(FileChooserDialogView, AsksThePlatformsChooserAndTakesItsAnswer)
{
    ChooserInPlace place;
    RecordingChooser& chooser = *place.chooser;
    QmlFixture fixture;
    QQuickItem* root = fixture.load(dialogsQml, {200, 100});
    ASSERT_NE(root, nullptr);
    QObject* save = root->property("save").value<QObject*>();
    QSignalSpy accepted(save, SIGNAL(accepted()));
    QSignalSpy rejected(save, SIGNAL(rejected()));

    // The second open arrives while the first is unanswered and must not ask again, so exactly one
    // request is recorded.
    QMetaObject::invokeMethod(save, "open");
    QMetaObject::invokeMethod(save, "open");
    ASSERT_EQ(chooser.asked.size(), 1u);
    EXPECT_TRUE(save->property("visible").toBool());
    // This refers to an element of the chooser's list, so it is read only before the next open
    // adds another request.
    const platform::FileRequest& asked = chooser.asked.front();
    EXPECT_EQ(asked.mode, platform::FileRequest::Mode::Save);
    EXPECT_EQ(asked.title, "Save SQL Script");
    EXPECT_EQ(asked.nameFilters, QStringList({"SQL script (*.sql)", "All files (*)"}));
    EXPECT_EQ(asked.selectedFile.toLocalFile(), "/home/ada/Documents/orders.sql");
    // A name typed without a suffix gets the default one.
    chooser.pending(QUrl::fromLocalFile("/home/ada/Documents/march"));
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_FALSE(save->property("visible").toBool());
    EXPECT_EQ(save->property("selectedFile").toUrl().toLocalFile(), "/home/ada/Documents/march.sql");

    QMetaObject::invokeMethod(save, "open");
    chooser.pending(std::nullopt);
    // A cancel emits rejected once and leaves the earlier choice alone: the file is still
    // march.sql.
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_EQ(save->property("selectedFile").toUrl().toLocalFile(), "/home/ada/Documents/march.sql");

    // Settled by hand, a late answer of the chooser changes nothing.
    QMetaObject::invokeMethod(save, "open");
    QMetaObject::invokeMethod(save, "reject");
    chooser.pending(QUrl::fromLocalFile("/tmp/late.sql"));
    // The two rejections are the cancel and the call to reject; the late URL adds neither a signal
    // nor a third count.
    EXPECT_EQ(rejected.count(), 2);
    EXPECT_EQ(accepted.count(), 1);

    QObject* folder = root->property("folder").value<QObject*>();
    QMetaObject::invokeMethod(folder, "open");
    // Three requests came from the save dialog (answered, cancelled, rejected by hand) and the
    // fourth from this one; the repeated open at the start added none.
    ASSERT_EQ(chooser.asked.size(), 4u);
    EXPECT_EQ(chooser.asked.back().mode, platform::FileRequest::Mode::Folder);
    EXPECT_EQ(chooser.asked.back().acceptLabel, "Use This Folder");
    EXPECT_EQ(chooser.asked.back().currentFolder.toLocalFile(), "/srv/exports");
    chooser.pending(QUrl::fromLocalFile("/srv/exports/march"));
    // The root's property is written only by the dialog's onAccepted handler, so this also shows
    // that selectedFolder is already set when accepted is emitted.
    EXPECT_EQ(root->property("chosenFolder").toUrl().toLocalFile(), "/srv/exports/march");

    platform::setDesktopFileChooser(nullptr);
}
