/*
 * Writes the start command for the program's own path under the autostart key; with no known path,
 * nothing is written.
 */
#include "autostart.h"

#include "program_directory.h"
#include "program_paths.h"
#include "registry_key.h"
#include "shared_names.h"

void RegisterAutostart() {
    const auto programPath = ProgramFilePath();
    if (!programPath) return;
    RegistryKey runKey(kAutostartKeyPath);
    runKey.WriteUtf8String(kAutostartValueName, StartCommandFor(*programPath));
}
