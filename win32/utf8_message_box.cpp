/*
 * Converts the UTF-8 text and caption to UTF-16, then shows the box.
 */
#include "utf8_message_box.h"

#include "wide_text.h"

int MessageBoxUtf8(HWND owner, const std::string& text, const char* caption, UINT style) {
    return MessageBoxW(owner, WideFromUtf8(text).c_str(), WideFromUtf8(caption).c_str(), style);
}
