-- wrk walks a file of signed request paths, each sent once: thread k of n takes every n-th
-- line from k. An answer that is not HTTP 200 with "error":0 counts as an error. With a third
-- argument "wrap" (for a reference server that does not check nonces) the paths repeat.
local threads = {}
local next_id = 0

function setup(thread)
    thread:set("id", next_id)
    next_id = next_id + 1
    table.insert(threads, thread)
end

function init(args)
    local file, count = args[1], tonumber(args[2])
    wrap = args[3] == "wrap"
    paths = {}
    local line_number = 0
    for line in io.lines(file) do
        if line_number % count == id then
            paths[#paths + 1] = line
        end
        line_number = line_number + 1
    end
    position = 0
    errors = 0
    exhausted = 0
end

function request()
    position = position + 1
    if position > #paths and wrap then
        position = 1
    elseif position > #paths then
        -- Sending a path twice would be a replay: count it and stop this thread.
        exhausted = 1
        wrk.thread:stop()
        position = #paths
    end
    return wrk.format("GET", paths[position])
end

function response(status, headers, body)
    if status ~= 200 or not string.find(body, '"error":0', 1, true) then
        errors = errors + 1
    end
end

function done(summary, latency, requests)
    local failed, ran_out = 0, 0
    for _, thread in ipairs(threads) do
        failed = failed + thread:get("errors")
        ran_out = ran_out + thread:get("exhausted")
    end
    local seconds = summary.duration / 1e6
    io.write(string.format("RESULT requests=%d seconds=%.3f rps=%.0f p50_ms=%.3f p99_ms=%.3f answer_errors=%d socket_errors=%d ran_out=%d\n",
        summary.requests, seconds, summary.requests / seconds, latency:percentile(50) / 1000,
        latency:percentile(99) / 1000, failed,
        summary.errors.connect + summary.errors.read + summary.errors.write + summary.errors.timeout,
        ran_out))
end
