import QtQuick
import Pindrel.Endpoints

// The wizard's first step: the shared endpoint picker over the wizard's ends.
EndpointPicker {}
