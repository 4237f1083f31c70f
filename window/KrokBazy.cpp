/*
 * Both directions replay one change; only the first redo passes false last.
 */
#include "KrokBazy.h"

#include "Editor.h"

#include <utility>

void TKrokBazy::undo()
{
    form_.wprowadz(zmiana_, false, true);
}

void TKrokBazy::redo()
{
    form_.wprowadz(zmiana_, true, std::exchange(made_, true));
}
