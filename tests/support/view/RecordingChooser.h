#pragma once
// Stands in for the desktop's file chooser in view tests: keeps each request and the answer it waits for,
// for the test to give. `ChooserInPlace` puts one in place for a scope and the shipped chooser back after it.

#include "platform/files/FileChooser.h"

#include <memory>
#include <vector>

namespace pindrel::test {

struct RecordingChooser : platform::FileChooser {
    std::vector<platform::FileRequest> asked;
    Done pending;
    void choose(const platform::FileRequest& request, QWindow*, Done done) override
    {
        asked.push_back(request);
        pending = std::move(done);
    }
};

struct ChooserInPlace {
    RecordingChooser* chooser;
    ChooserInPlace()
    {
        auto owned = std::make_unique<RecordingChooser>();
        chooser = owned.get();
        platform::setDesktopFileChooser(std::move(owned));
    }
    ~ChooserInPlace() { platform::setDesktopFileChooser(nullptr); }
    ChooserInPlace(const ChooserInPlace&) = delete;
    ChooserInPlace& operator=(const ChooserInPlace&) = delete;
};

} // namespace pindrel::test
