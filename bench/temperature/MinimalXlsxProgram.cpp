// The XLSX export's yardstick: what a developer writes with libxlsxwriter and SQLite's C
// interface alone. The native list statement (every check of company 1), a header row of the
// column names, then each value as a number or a text cell, in the writer's constant-memory
// mode as the export uses it. No formats, lamps or dates.
//
//     minimal_xlsx_writer DATABASE OUT.xlsx
#include "NativeListQuery.h"

#include <sqlite3.h>
#include <xlsxwriter.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: minimal_xlsx_writer DATABASE OUT.xlsx\n");
        return 2;
    }
    sqlite3* db = nullptr;
    sqlite3_stmt* rows = nullptr;
    const QByteArray query = bench::nativeListQuery();
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, query.constData(), int(query.size()), &rows, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "minimal_xlsx_writer: %s\n", sqlite3_errmsg(db));
        return 1;
    }
    sqlite3_bind_int(rows, sqlite3_bind_parameter_index(rows, ":CODIGO_EMPRESA"), 1);
    sqlite3_bind_int(rows, sqlite3_bind_parameter_index(rows, ":ULTIMA_PLACA"), 0);

    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(argv[2], &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    const int columns = sqlite3_column_count(rows);
    for (int c = 0; c < columns; ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), sqlite3_column_name(rows, c), nullptr);
    lxw_row_t row = 1;
    for (; sqlite3_step(rows) == SQLITE_ROW; ++row)
        for (int c = 0; c < columns; ++c)
            switch (sqlite3_column_type(rows, c)) {
            case SQLITE_NULL: break;
            case SQLITE_INTEGER:
            case SQLITE_FLOAT: worksheet_write_number(sheet, row, lxw_col_t(c), sqlite3_column_double(rows, c), nullptr); break;
            default:
                worksheet_write_string(sheet, row, lxw_col_t(c),
                                       reinterpret_cast<const char*>(sqlite3_column_text(rows, c)), nullptr);
            }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR) {
        std::fprintf(stderr, "minimal_xlsx_writer: %s\n", lxw_strerror(closed));
        return 1;
    }
    std::printf("%u rows\n", unsigned(row - 1));
    return 0;
}
