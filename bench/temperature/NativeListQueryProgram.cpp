// Prints the list query's native SQLite yardstick statement (bench/erpdb/ListQueryYardstick.h),
// binds :CODIGO_EMPRESA and :ULTIMA_PLACA, for the sqlite3 shell: the export's yardstick is
//
//     sqlite3 -csv DATABASE ".param set :CODIGO_EMPRESA 1" ".param set :ULTIMA_PLACA 0" "$(native_list_query)"
#include "NativeListQuery.h"

#include <cstdio>

int main() {
    const QByteArray query = bench::nativeListQuery();
    std::fwrite(query.constData(), 1, std::size_t(query.size()), stdout);
    std::fputc('\n', stdout);
    return 0;
}
