#include "app/HistoryCommand.h"

#include <cstdio>
#include <filesystem>
#include <ostream>

#include "platform/store/Store.h"
#include "state/Historial.h"

namespace app {

namespace {

std::string Text(const std::string& v) {
    std::string out = "\"";
    for (unsigned char c : v) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string List(const std::vector<int>& v) {
    std::string out = "[";
    for (std::size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + std::to_string(v[i]);
    return out + "]";
}

}  // namespace

std::string JsonRecord(const historia::Partida& p) {
    const std::pair<const char*, std::string> fields[] = {{"date", Text(p.fecha)},
                                                          {"balls", std::to_string(p.bolas)},
                                                          {"choice", Text(p.eleccion)},
                                                          {"tubes", List(p.tubos)},
                                                          {"out", List(p.fuera)},
                                                          {"from", std::to_string(p.desde)},
                                                          {"to", std::to_string(p.hasta)},
                                                          {"type", std::to_string(p.tipo)},
                                                          {"look", std::to_string(p.textura)},
                                                          {"seed", Text(p.semilla)},
                                                          {"end", Text(p.fin)},
                                                          {"drawn", std::to_string(p.sacadas)},
                                                          {"order", List(p.orden)},
                                                          {"build", Text(p.build)},
                                                          {"sealed", Text(p.sello)},
                                                          {"recalls", Text(p.vueltas)}};
    std::string out = "{";
    for (const auto& [name, value] : fields)
        out += std::string(out.size() > 1 ? ",\n " : "") + Text(name) + ": " + value;
    return out + "}\n";
}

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
    out << (json ? JsonRecord(partidas.front()) : historia::Csv(partidas));
    // Standard output may be a full disk or a closed pipe: told, never taken as written.
    out.flush();
    if (!out) {
        err << "bombo: cannot write the history to standard output\n";
        return 2;
    }
    return 0;
}

}  // namespace app
