return {
    Title = "Addon",
    Gravity = 9.81,
}
