/*
 * Reads test files under the folder named by the OVX_TESTDATA_DIR macro, each returned whole as
 * raw bytes.
 */
#include "support/TestData.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testsupport {

std::string testDataDir() { return OVX_TESTDATA_DIR; }

std::string readTestData(const std::string& relative)
{
    const std::string path = testDataDir() + "/" + relative;
    // Binary mode keeps captured streams byte for byte, without line-ending translation.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace testsupport
