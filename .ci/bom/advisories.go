// SPDX-FileCopyrightText: 2026 the sentence-report developers
// SPDX-License-Identifier: MIT

// Writes a vulnerability database in Trivy's format (its schema 2, a
// BoltDB file), for .ci/scan-bom: an advisory for each line of standard
// input, "<Debian release>\t<package name>\t<advisory>", filed as
// Trivy's own database files Debian's, under the bucket "debian
// <release>" and the name of the package it is for. Each advisory has no
// fixed version, so that it matches every version of that package.
//
//	advisories <trivy.db>
//
// Built with Debian's Go and its go.etcd.io/bbolt (golang-go,
// golang-github-coreos-bbolt-dev), in GOPATH mode from /usr/share/gocode.
package main

import (
	"bufio"
	"encoding/json"
	"fmt"
	"os"
	"strings"

	bolt "go.etcd.io/bbolt"
)

type advisory struct{ release, name, id string }

func main() {
	if len(os.Args) != 2 {
		fmt.Fprintln(os.Stderr, "usage: advisories <trivy.db> < advisories")
		os.Exit(2)
	}
	var advisories []advisory
	lines := bufio.NewScanner(os.Stdin)
	for lines.Scan() {
		fields := strings.Split(lines.Text(), "\t")
		if len(fields) != 3 {
			fmt.Fprintf(os.Stderr, "advisories: %q is not <release>\\t<package>\\t<advisory>\n", lines.Text())
			os.Exit(1)
		}
		advisories = append(advisories, advisory{fields[0], fields[1], fields[2]})
	}
	if err := write(os.Args[1], advisories); err != nil {
		fmt.Fprintln(os.Stderr, "advisories:", err)
		os.Exit(1)
	}
}

// write makes the database: each advisory under its release and package,
// its details in the bucket "vulnerability", and each release's source
// of data in "data-source", as Trivy reads them.
func write(path string, advisories []advisory) error {
	db, err := bolt.Open(path, 0o644, nil)
	if err != nil {
		return err
	}
	defer db.Close()
	return db.Update(func(tx *bolt.Tx) error {
		details, err := tx.CreateBucketIfNotExists([]byte("vulnerability"))
		if err != nil {
			return err
		}
		sources, err := tx.CreateBucketIfNotExists([]byte("data-source"))
		if err != nil {
			return err
		}
		for _, a := range advisories {
			bucket := "debian " + a.release
			release, err := tx.CreateBucketIfNotExists([]byte(bucket))
			if err != nil {
				return err
			}
			source, _ := json.Marshal(map[string]string{"ID": "debian", "Name": "Debian Security Tracker",
				"URL": "https://salsa.debian.org/security-tracker-team/security-tracker"})
			if err := sources.Put([]byte(bucket), source); err != nil {
				return err
			}
			name, err := release.CreateBucketIfNotExists([]byte(a.name))
			if err != nil {
				return err
			}
			if err := name.Put([]byte(a.id), []byte("{}")); err != nil {
				return err
			}
			detail, _ := json.Marshal(map[string]string{"Title": "an advisory of sentence-report's own, for its tests",
				"Severity": "LOW"})
			if err := details.Put([]byte(a.id), detail); err != nil {
				return err
			}
		}
		return nil
	})
}
