#include <clocale>
#include <string>
#include <vector>

#include "app/entry.h"

// Arguments arrive as UTF-8 bytes already.
int main(int argc, char** argv) {
    std::setlocale(LC_CTYPE, "");
    return nuvex::NuvexMain(std::vector<std::string>(argv, argv + argc));
}
