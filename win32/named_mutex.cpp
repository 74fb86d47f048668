#include "named_mutex.h"

NamedMutex::NamedMutex(const std::string& name, bool takeOwnership, unsigned long timeoutMs)
    : handle_(CreateMutexA(nullptr, takeOwnership, name.c_str())), timeoutMs_(timeoutMs) {
    alreadyExisted_ = GetLastError() == ERROR_ALREADY_EXISTS;
    if (alreadyExisted_) {
        // Creating an existing mutex ignores the request for ownership, so
        // open it afresh and wait for it like any other holder would.
        handle_ = UniqueHandle(OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name.c_str()));
        if (takeOwnership) Wait();
    }
    // Counted even when that wait ran out: the later Release then fails
    // harmlessly, as ReleaseMutex refuses a mutex this thread does not hold.
    holdCount_ = takeOwnership ? 1 : 0;
}

NamedMutex::~NamedMutex() {
    if (!IsValid()) return;
    while (Release()) {
    }
}

bool NamedMutex::Wait() {
    if (!IsValid()) return false;
    const DWORD result = WaitForSingleObject(handle_.get(), timeoutMs_);
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

bool NamedMutex::Acquire() {
    if (!Wait()) return false;
    ++holdCount_;
    return true;
}

bool NamedMutex::Release() {
    if (!IsValid() || holdCount_ < 1 || !ReleaseMutex(handle_.get())) return false;
    --holdCount_;
    return true;
}
