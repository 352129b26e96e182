/*
 * Gives every caller the same Windows registry object, constructed on the first call.
 */
#include "WindowsRegistry.h"

IRegistryBackend& PlatformRegistry() {
  static TWindowsRegistry registry;
  return registry;
}
