/*
 * Exports the engine's symbols in builds that define DORVANE_ENGINE_BUILD and imports them
 * elsewhere.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(DORVANE_ENGINE_BUILD)
#define DORVANE_ENGINE_EXPORT Q_DECL_EXPORT
#else
#define DORVANE_ENGINE_EXPORT Q_DECL_IMPORT
#endif
