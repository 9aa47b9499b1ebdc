// Draws every shared control in each state, in light and dark with three accents, and checks that each
// control and text is in the accessibility tree under the name a user sees. The pictures are left under
// <build>/design-renders.
#include "tests/support/view/AccessibleTree.h"
#include "tests/support/view/QmlFixture.h"

#include "design/env/ProblemReporter.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

QByteArray galleryQml()
{
    QFile file(QStringLiteral(PINDREL_TEST_QML_DIR "/ControlsGallery.qml"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void saveControlsRender(const QImage& image, const QString& name)
{
    QDir().mkpath(QStringLiteral(PINDREL_RENDER_DIR));
    ASSERT_FALSE(image.isNull()) << name.toStdString();
    EXPECT_TRUE(image.save(QStringLiteral(PINDREL_RENDER_DIR "/") + name + ".png")) << name.toStdString();
}

/// The part of `whole` around `item`, `margin` points wider on every side.
QImage around(const QImage& whole, QQuickItem* item, double margin)
{
    const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).adjusted(-margin, -margin,
                                                                                                  margin, margin);
    const double dpr = whole.devicePixelRatio();
    return whole.copy(QRectF(box.topLeft() * dpr, box.size() * dpr).toRect());
}

/// Moves the pointer over the middle of `item` and draws the window around it.
QImage hovering(QmlFixture& fixture, QQuickItem* item)
{
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseMove(&fixture.window(), centre + QPoint(1, 1));
    QTest::mouseMove(&fixture.window(), centre);
    return around(fixture.grab(), item, 90);
}

constexpr Accent renderedAccents[] = {Accent::violet, Accent::emerald, Accent::amber};

} // namespace

TEST(ControlsRenders, EveryControlAndStateInThreeAccentsLightAndDark)
{
    WarningRecorder recorder;
    AccessibleTree::activate();
    QmlFixture fixture;
    ProblemReporter reporter([](const QString&) {});
    const QByteArray qml = galleryQml();
    ASSERT_FALSE(qml.isEmpty());
    QQuickItem* root = fixture.load(qml, {1480, 1000}, {{QStringLiteral("reporter"), QVariant::fromValue(&reporter)}});
    ASSERT_NE(root, nullptr);
    fixture.window().show();
    for (Accent accent : renderedAccents)
        for (AppearancePreference appearance : {AppearancePreference::light, AppearancePreference::dark}) {
            fixture.theme().setSelection({accent, appearance, Ambience::flare});
            const QString suffix = QStringLiteral("%1-%2").arg(rawValue(accent), rawValue(appearance));
            const QImage whole = fixture.grab();
            saveControlsRender(whole, QStringLiteral("controls-") + suffix);
            // Close-ups of the denser panels.
            for (const char* panel : {"statusPanel", "buttonsPanel", "scopePanel", "progressPanel"})
                saveControlsRender(around(whole, root->findChild<QQuickItem*>(QString::fromLatin1(panel)), 4),
                     QStringLiteral("controls-%1-").arg(QString::fromLatin1(panel)) + suffix);
            // Hover is one control at a time: the option card and the icon button under the pointer.
            saveControlsRender(hovering(fixture, root->property("hoverCard").value<QQuickItem*>()),
                 QStringLiteral("controls-hover-card-") + suffix);
            saveControlsRender(hovering(fixture, root->property("hoverIcon").value<QQuickItem*>()),
                 QStringLiteral("controls-hover-icon-") + suffix);
            QTest::mouseMove(&fixture.window(), QPoint(2, 2));
        }
    EXPECT_TRUE(recorder.warnings().isEmpty()) << recorder.warnings().join('\n').toStdString();

    // Every control by its visible label; icon-only buttons by their tool tip; texts by what they say.
    const AccessibleTree tree(fixture.window());
    struct Expected {
        QAccessible::Role role;
        const char* name;
    };
    const Expected expected[] = {
        {QAccessible::Button, "Start Snapshot"},
        {QAccessible::Button, "Disabled"},
        {QAccessible::Button, "Cancel"},
        {QAccessible::Button, "Edit this connection"},
        {QAccessible::Button, "Delete this connection"},
        {QAccessible::Button, "Contact support"},
        {QAccessible::RadioButton, "Whole database"},
        {QAccessible::RadioButton, "Schema only"},
        {QAccessible::StaticText, "Succeeded"},
        {QAccessible::StaticText, "PK"},
        {QAccessible::StaticText, "1234 changed"},
        {QAccessible::StaticText, "Resumable"},
        {QAccessible::StaticText, "Status vocabulary"},
        {QAccessible::StaticText, "Host"},
        {QAccessible::StaticText, "db-primary.internal:5432"},
        {QAccessible::StaticText, "Connection saved."},
        {QAccessible::StaticText, "Replication privileges"},
        {QAccessible::StaticText, "rows/s"},
        {QAccessible::StaticText, "1,284"},
        {QAccessible::ProgressBar, "62%"},
        {QAccessible::Graphic, "Pindrel"},
    };
    for (const Expected& e : expected)
        EXPECT_TRUE(tree.contains(e.role, QString::fromUtf8(e.name))) << e.name << "\n" << tree.dump();
    EXPECT_EQ(tree.count(QStringLiteral("Whole database")), 1) << "the card's title is not read twice";
}
