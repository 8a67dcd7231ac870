# Shared by run.sh and test.sh: install the Debian packages the build needs, asking apt
# only for what is missing (apt-get update once, at most).
PM3_PACKAGES=(cmake g++ make qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
              libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation2 poppler-utils
              qt6-translations-l10n qt6-pdf-dev)
# Only for ./run.sh --deb: the package build and its checks.
PM3_DEB_PACKAGES=(debhelper dpkg-dev lintian desktop-file-utils appstream)

pm3_install_packages() {
    local missing=()
    for p in "${PM3_PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}
