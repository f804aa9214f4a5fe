/*
 * Sends a block to the session's service queue when there is one, else writes it here and now.
 */
#include "csvout/OutputContext.h"

#include "csvout/CsvFileOutput.h"
#include "csvout/FileOutputService.h"

namespace csvout {

platform::Status OutputContext::write(CsvBlock block) const {
    if (output != nullptr) {
        output->submit(std::move(block));
        return platform::Status::success();
    }
    const CsvFileResult result = writeNewCsvFile(block.folder, block.baseName, block.bytes);
    // Failures always reach the status line; successes only for blocks that announce themselves.
    if (!result.status.ok() || block.announce) report(csvStatusText(result));
    return result.status;
}

}  // namespace csvout
