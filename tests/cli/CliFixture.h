#pragma once

#include "Cli.h"
#include "PathText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace szlg::cli::test {

struct Result {
    int status;
    std::string out;
    std::string err;
};

inline Result szlg(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    const int status = run(args, out, err);
    return {status, out.str(), err.str()};
}

// A fresh folder for each test, with helpers to write and read its files.
class CliFiles : public testing::Test {
protected:
    void SetUp() override
    {
        dir_ = std::filesystem::temp_directory_path() / ("szlg-cli-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Names and paths in UTF-8, as szlg takes them on every system.
    std::string file(const std::string& name, std::string_view bytes)
    {
        std::ofstream(dir_ / pathArgument(name), std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path(name);
    }
    std::string path(const std::string& name) const { return pathText(dir_ / pathArgument(name)); }
    static std::string read(const std::string& path)
    {
        std::ifstream in(pathArgument(path), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::filesystem::path dir_;
};

}  // namespace szlg::cli::test
