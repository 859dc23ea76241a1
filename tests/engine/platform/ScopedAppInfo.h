#pragma once
// Gives the engine a program's names for one scope, then puts the neutral defaults back.
#include "engine/platform/Application.h"

class ScopedAppInfo {
public:
    explicit ScopedAppInfo(const engine::AppInfo& info) { engine::Application::SetInfo(info); }
    ~ScopedAppInfo() { engine::Application::SetInfo({}); }
    ScopedAppInfo(const ScopedAppInfo&) = delete;
    ScopedAppInfo& operator=(const ScopedAppInfo&) = delete;
};
