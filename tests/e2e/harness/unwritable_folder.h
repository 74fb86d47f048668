#pragma once
// A folder the user cannot write in, for as long as the object lives: no
// file can be made, replaced or removed there, as in a folder on a read-only
// share or one the user has no rights to change. Under Wine the folder's
// write permission is taken away on the host (or, for the superuser, whom
// permissions do not stop, the folder is made immutable), which Windows
// programs then see as "access denied".

#include <string>

class UnwritableFolder {
public:
    // `folder` is UTF-8, with or without its trailing backslash.
    explicit UnwritableFolder(std::string folder);
    ~UnwritableFolder();
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

private:
    void RestoreWriteAccess();

    std::string folder_;
    bool immutable_ = false;
};
