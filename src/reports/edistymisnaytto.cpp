/*
 * Routes one progress call to a window's widgets. It looks up the channel's entry, then sets up or
 * advances that channel's named progress bar, and for channels that append text it adds the text
 * to the named progress memo, plain or rich.
 */
#include "edistymisnaytto.h"

#include "raportinedistyminen.h"

#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextEdit>
#include <QWidget>

namespace
{

// Checks root itself before searching its children, so a root that is itself the named widget is
// found too. Returns null when neither the root nor any child matches both the name and the type.
template <typename T> T* Named(QWidget* root, const QString& name)
{
    if (root->objectName() == name)
        if (auto* self = qobject_cast<T*>(root))
            return self;
    return root->findChild<T*>(name);
}

} // namespace

void TEdistymisnaytto::Apply(QWidget* root, int channel, int count, const QString& text)
{
    const TProgressChannel* entry = TRaportinEdistyminen::Channel(channel);
    if (!root || !entry)
        return;
    if (auto* bar = Named<QProgressBar>(root, QLatin1String(entry->BarName))) {
        // A positive count sets the bar's range and restarts it, unless the channel only steps. A
        // zero count advances the bar one step while it is below its maximum. A negative count
        // leaves the bar alone.
        if (count > 0) {
            if (!entry->StepsOnly) {
                bar->setMaximum(count);
                bar->setValue(0);
            }
        } else if (count == 0 && bar->value() < bar->maximum()) {
            bar->setValue(qMax(bar->value(), bar->minimum()) + 1);
        }
    }
    if (entry->AppendsText) {
        const QString memo = QLatin1String(TRaportinEdistyminen::ProgressMemoName);
        if (auto* plain = Named<QPlainTextEdit>(root, memo))
            plain->appendPlainText(text);
        else if (auto* rich = Named<QTextEdit>(root, memo))
            rich->append(text);
    }
}
