#pragma once

#include "Load.h"
#include "Save.h"

#include <QString>

#include <filesystem>
#include <optional>

// A file's failure with its step and reason, as one sentence.
QString fileErrorText(const szlg::FileError& error);

// Why a load was refused, in the user's words: the second line of the open command's error box.
QString loadRefusalReason(const szlg::BladWczytania& blad);

// The save error box's text: the disk's failure with its reason, or what in the table cannot
// be saved. Nothing when the user chose to keep a file that another program changed.
std::optional<QString> saveFailureMessage(const szlg::BladZapisu& blad);

// A load's or a save's message with the file it is about, in full, on a last line of its own.
QString namingFile(const QString& message, const std::filesystem::path& path);

// The question before a save overwrites what another program did to the file since the window
// last loaded or saved it (known): changed it, put another file in its place, or deleted it.
QString changedOnDiskQuestion(const std::optional<szlg::FileIdentity>& known,
                              const std::optional<szlg::FileIdentity>& now);
