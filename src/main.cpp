// A NUMO deliverable: the core run with the build profile this executable was linked for.
#include <string>
#include <vector>

#include "build/build_profile.h"
#include "platform/platform.h"
#include "startup/run_numo.h"

#ifndef NUMO_PROFILE
#error "NUMO_PROFILE names the build profile of this deliverable"
#endif

int main(int argc, char** argv) {
    numo::prepareProcess();
    const std::vector<std::string> parameters(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::unique_ptr<numo::Platform> platform = numo::makeNativePlatform();
    return numo::runNumo(numo::NUMO_PROFILE, *platform, parameters);
}
