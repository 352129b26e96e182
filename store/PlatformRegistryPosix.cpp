/*
 * Gives every caller the same SQLite registry, constructed on the first call.
 */
#include "SqliteRegistry.h"

IRegistryBackend& PlatformRegistry() {
  static TSqliteRegistry registry;
  return registry;
}
