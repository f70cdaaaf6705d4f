/*
 * Dispatches the main window's requests to open other windows through a table of function pointers
 * installed at start-up; each open function forwards to its own slot and does nothing while that
 * slot is empty.
 */
#include "record/MainWindowOpeners.h"

namespace {

// Default-constructed, so every slot starts null and any open call made before install does
// nothing.
MainWindowOpeners::Table g_openers;

void open(MainWindowOpeners::Opener opener, TFormHlavni& window) {
    if (opener)
        opener(window);
}

} // namespace

namespace MainWindowOpeners {

// Copies the whole table, so later changes to the caller's table have no effect until install runs
// again.
void install(const Table& openers) {
    g_openers = openers;
}

void openOwnerNotes(TFormHlavni& window) {
    open(g_openers.ownerNotes, window);
}
void openUserAccounts(TFormHlavni& window) {
    open(g_openers.userAccounts, window);
}
void openMotherboardDetails(TFormHlavni& window) {
    open(g_openers.motherboardDetails, window);
}
void openSerialNumbers(TFormHlavni& window) {
    open(g_openers.serialNumbers, window);
}
void openWarranty(TFormHlavni& window) {
    open(g_openers.warranty, window);
}
void openOemInfo(TFormHlavni& window) {
    open(g_openers.oemInfo, window);
}
void openFeeCalculator(TFormHlavni& window) {
    open(g_openers.feeCalculator, window);
}
void openBackup(TFormHlavni& window) {
    open(g_openers.backup, window);
}
void openSettings(TFormHlavni& window) {
    open(g_openers.settings, window);
}
void openUpdate(TFormHlavni& window) {
    open(g_openers.update, window);
}
void openAbout(TFormHlavni& window) {
    open(g_openers.about, window);
}

} // namespace MainWindowOpeners
