#pragma once
// Sole owner of a menu loaded from this program's resources, destroyed when
// the owner goes.

#include <windows.h>

class LoadedMenu {
public:
    // A menu that cannot be loaded gives an owner of nothing.
    explicit LoadedMenu(const char* name) : menu_(LoadMenuA(GetModuleHandleA(nullptr), name)) {}
    ~LoadedMenu() {
        if (menu_) DestroyMenu(menu_);
    }
    LoadedMenu(const LoadedMenu&) = delete;
    LoadedMenu& operator=(const LoadedMenu&) = delete;

    HMENU get() const { return menu_; }

private:
    HMENU menu_;
};
