#pragma once

#include <QFlags>

// The small enumerations the query layer shares with the screens.

enum TFieldType { ftUnknown, ftString, ftInteger, ftFloat, ftDateTime, ftMemo, ftBlob };

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// How a row differs from what the server holds, while its change waits in the cache.
enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };

// Which statement of an update object applies a row.
enum TUpdateKind { ukModify, ukInsert, ukDelete };

enum TLocateOption { loCaseInsensitive = 0x1, loPartialKey = 0x2 };
Q_DECLARE_FLAGS(TLocateOptions, TLocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TLocateOptions)
