#include "app/HistoryCommand.h"

#include <filesystem>
#include <ostream>

#include "platform/store/Store.h"
#include "state/Historial.h"

namespace app {

int PrintHistory(const std::string& storePath, std::ostream& out, std::ostream& err, bool json) {
    const std::string path = storePath.empty() ? eng::Store::DefaultPath() : storePath;
    // Asking for the history makes no store where there was none.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        err << "bombo: store " << path << ": no such file, so no game was played with it\n";
        return 1;
    }
    std::string error;
    std::unique_ptr<eng::Store> store = eng::Store::Open(path, &error);
    if (!store) {
        err << "bombo: " << error << "\n";
        return 1;
    }
    const std::vector<historia::Partida> partidas = historia::Lista(*store, &error);
    if (!error.empty()) {
        err << "bombo: " << error << "\n";
        return 1;
    }
    if (json && partidas.empty()) {
        err << "bombo: store " << path << " keeps no game\n";
        return 1;
    }
    out << (json ? historia::Json(partidas.front()) : historia::Csv(partidas));
    // Standard output may be a full disk or a closed pipe: told, never taken as written.
    out.flush();
    if (!out) {
        err << "bombo: cannot write the history to standard output\n";
        return 2;
    }
    return 0;
}

}  // namespace app
