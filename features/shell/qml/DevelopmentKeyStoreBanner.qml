import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Shell

// The engine keeps its data key in a file (a development build). It only informs.
BannerBox {
    role: StatusRole.Warn
    systemImage: "hammer.fill"
    iconSize: 13
    spacing: 2
    Accessible.name: BannerWords.devKeyStoreTitle

    Text {
        Layout.fillWidth: true
        text: BannerWords.devKeyStoreTitle
        font: Theme.type.bodyStrong
        color: Theme.palette.textPrimary
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        Layout.fillWidth: true
        text: BannerWords.devKeyStoreBody
        font: Theme.type.caption
        color: Theme.palette.textSecondary
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
