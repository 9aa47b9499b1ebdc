import QtQuick
import Pindrel.Design
import Pindrel.Comparisons

// One of the history's callouts: the model's error, or (with `noPlans`) that there is no plan to compare
// with. Its own file, so that the history makes it only while it has something to say.
Callout {
    property CompareModel model
    property bool noPlans: false
    text: noPlans ? ComparisonsWords.noPlans : (model ? model.error : "")
    role: noPlans ? StatusRole.Info : StatusRole.Danger
}
