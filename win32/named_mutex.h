#pragma once
// A Win32 named mutex, shared by every program of the logon session that
// uses the same name. Holds are counted per object so that destroying the
// object gives back exactly the holds it took; Win32 mutexes are recursive
// per thread, so one thread may hold the same name through several objects.

#include <string>

#include "unique_handle.h"

class NamedMutex {
public:
    // Creates the mutex, or opens it when the name is taken; with
    // `takeOwnership` it also waits up to `timeoutMs` to hold it.
    NamedMutex(const std::string& name, bool takeOwnership, unsigned long timeoutMs);
    // Gives back every hold of this object.
    ~NamedMutex();

    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    // True when this thread now holds the mutex. A mutex abandoned by a
    // holder that ended without releasing it is held like any other: the
    // file it guards is replaced in one step, so it is whole.
    bool Acquire();
    // Gives back one hold taken through this object; false when there is none.
    bool Release();

    bool IsValid() const { return handle_.IsValid(); }
    // The name was already in use when this object was made.
    bool AlreadyExisted() const { return alreadyExisted_; }

private:
    bool Wait();

    UniqueHandle handle_;
    unsigned long timeoutMs_;
    int holdCount_ = 0;
    bool alreadyExisted_ = false;
};
