#include "FileDigest.h"

#include "Load.h"

#include <QCryptographicHash>

#include <variant>

std::string digestOf(std::string_view bytes)
{
    const QByteArray digest = QCryptographicHash::hash(
        QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())), QCryptographicHash::Sha256);
    return digest.toStdString();
}

bool holdsBytes(const std::filesystem::path& path, const std::string& digest)
{
    if (digest.empty())
        return false;
    const auto read = szlg::CzytajPlik(path);
    const auto* contents = std::get_if<szlg::FileContents>(&read);
    return contents && digestOf(contents->bytes) == digest;
}
