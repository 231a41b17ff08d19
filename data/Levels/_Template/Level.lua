-- The starting point of new levels; the server's map list never shows it.
return {
    Title = "Template",
    Gravity = 9.81,
}
