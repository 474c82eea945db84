/*
 * Derives menu states from flags: a tool window's item is enabled only while its open flag is 0,
 * and saving needs a nonzero regionOn.
 */
#include "viewer/menu_state.h"

#include "slots/slot_signals.h"

namespace nivora {

using namespace display_ids;

std::vector<MenuItemState> ContextMenuStates(const SlotSignals& s, std::uint8_t regionOn) {
    return {
        {kCmdStatistics, s.statisticsOpen == 0}, {kCmdHProfile, s.hProfileOpen == 0},
        {kCmdVProfile, s.vProfileOpen == 0},     {kCmdHistogram, s.histogramOpen == 0},
        {kCmdImageInfo, s.imageInfoOpen == 0},   {kCmdSaveRegionImage, regionOn != 0},
    };
}

}  // namespace nivora
