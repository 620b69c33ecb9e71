// zolcfg defaults: the factory file, as Save writes it right after start-up.
#include "Command.h"

#include "Files.h"

namespace zolcfg {
namespace {

using namespace Qt::StringLiterals;

Status defaults(const Arguments& args) {
    return writeFile(args.output.value_or(u"-"_s), zol::Settings());
}

} // namespace

const Command kDefaultsCommand = {
    u"defaults",
    u"[-o OUT]",
    u"the file Save writes right after start-up",
    uR"(Writes the settings file that Save writes right after the window starts: the
factory settings. To standard output, or to OUT (replaced safely).
)",
    OutputOption,
    0,
    0,
    defaults};

} // namespace zolcfg
