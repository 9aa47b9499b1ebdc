// One row of the connections table on its own, over the table's look: how often its texts lay themselves out
// when it first shows a connection and when the connection changes.
#include "design/kit/KeyedRows.h"
#include "features/connections/table/ConnectionRow.h"
#include "features/connections/list/ConnectionsModel.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/TextLayouts.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace pindrel::test {
namespace {

const QByteArray rowQml = R"(
import QtQuick
import Pindrel.Connections
Item {
    id: root
    required property ConnectionsModel connections
    width: 1000
    height: 40
    ConnectionsRowLook {
        id: look
        widths: [330, 72, 96, 210, 190, 96]
        rowHeight: 40
    }
    ConnectionRow { width: root.width; look: look; rows: root.connections ? root.connections.rows : null; index: 0 }
}
)";

/// One connection as the model words it, in the order of its roles.
const QString mismatch = QStringLiteral("The server reports MariaDB 10.11.");

QVariantList connectionRow(const QString& detail)
{
    return {QStringLiteral("c1"), QStringLiteral("Orders primary"), mismatch,
            QStringLiteral("Source"),
            QStringLiteral("MySQL 8.0"), QStringLiteral("10.20.0.1:3306"), QStringLiteral("Reachable"), 1,
            QStringLiteral("checkmark.circle.fill"), detail, QString(), false, false};
}


// The row's cells, the mismatch under the name and the health's detail are made holding their font, place and
// words, so that each lays itself out once rather than empty first; a changed detail lays out only the detail.
TEST(ConnectionRowView, EachTextLaysItselfOutOnceWhenTheRowFirstShowsItsConnection)
{
    QmlFixture fixture;
    ConnectionsModel model;
    model.rows()->setRows({connectionRow(QStringLiteral("2 min ago"))});
    const QVariantMap inputs{{"connections", QVariant::fromValue<QObject*>(&model)}};
    // A face is registered on its first use, which lays every text in the window out again: a first row
    // registers the row's faces.
    ASSERT_NE(fixture.load(rowQml, {1000, 40}, inputs), nullptr);
    fixture.settledGrab();
    fixture.unload();
    QQuickItem* root = fixture.load(rowQml, {1000, 40}, inputs);
    ASSERT_NE(root, nullptr);
    QQuickItem* row = root->findChild<ConnectionRow*>();
    ASSERT_NE(row, nullptr);
    TextLayouts layouts(*row);
    fixture.settledGrab();

    // The name, the mismatch, role, engine, address and the detail after the pill; the pill and buttons lay
    // out their own.
    ASSERT_GE(layouts.count(), 6u);
    EXPECT_TRUE(layouts.notOnce(mismatch).isEmpty()) << layouts.notOnce(mismatch).join(u'\n').toStdString();
    // The mismatch line is laid out again for its height, which the name's place waits for.
    EXPECT_EQ(layouts.times(mismatch), 2);

    layouts.restart();
    model.rows()->setRows({connectionRow(QStringLiteral("3 min ago"))});
    fixture.settledGrab();
    EXPECT_EQ(layouts.laidOut(), 1) << "only the detail changed";
}

} // namespace
} // namespace pindrel::test
