#pragma once

namespace erpdb::sql {

// Where a token starts in the statement text: 1-based line and column for messages,
// the 0-based character offset for slicing the text.
struct SourcePos {
    int line = 1;
    int column = 1;
    int offset = 0;
};

}  // namespace erpdb::sql
