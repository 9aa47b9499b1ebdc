import QtQuick
import QtQuick.Layouts
import Pindrel.Design

// A panel's header row: icon tile, title over subtitle, and room for the panel's trailing accessory (the
// panel moves it in as the last item). In its own file so that a panel without a title makes none of it;
// the panel sets `owner` once loaded.
RowLayout {
    id: header
    property Panel owner: null
    spacing: Theme.metrics.space5

    PanelIcon {
        visible: (header.owner?.systemImage ?? "") !== ""
        systemImage: header.owner?.systemImage ?? ""
        role: StatusRole.Accent
    }
    ColumnLayout {
        spacing: 1
        PlainText {
            visible: text !== ""
            text: header.owner?.title ?? ""
            font: Theme.type.heading
            color: Theme.palette.textPrimary
            Layout.fillWidth: true
            wrapMode: Text.Wrap
        }
        PlainText {
            visible: text !== ""
            text: header.owner?.subtitle ?? ""
            font: Theme.type.caption
            color: Theme.palette.textSecondary
            Layout.fillWidth: true
            wrapMode: Text.Wrap
        }
    }
    Item {
        Layout.fillWidth: true
        Layout.minimumWidth: Theme.metrics.space5
    }
}
