#pragma once
// Shows files in the desktop's file manager (org.freedesktop.FileManager1 ShowItems), else opens the folder
// of the first. Never opens the files themselves.

#include <QStringList>

namespace pindrel {

class FileReveal {
public:
    virtual ~FileReveal() = default;
    virtual void reveal(const QStringList& paths) = 0;
};

class FileManagerReveal : public FileReveal {
public:
    void reveal(const QStringList& paths) override;
};

} // namespace pindrel
