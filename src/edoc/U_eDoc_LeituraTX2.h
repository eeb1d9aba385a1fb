#pragma once
// The rows of a TX2 text read straight from the connection of "Data_Base". A batch runs the same
// statements for every document; a dataset's work per opening (the scan of the text for its
// parameters, the fields, the packed copy of the rows) costs more there than the reading itself.
// The values are those a query of the same text gives its fields, so the lines written are the
// field writer's (`adicionarTagsTX2`).
#include "db/Driver.h"
#include "db/PackedRows.h"

#include <QAnyStringView>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

class TDatabase;

namespace edoc_sql {

class Leitura {
public:
    using Parametros = QList<QPair<QString, QVariant>>;

    // Runs `sql` with the parameters it names (names in any case); a parameter it does not
    // name is not bound.
    Leitura(const QString &sql, const Parametros &parametros);
    // The same on another open database (the host's coupon connection).
    Leitura(TDatabase *base, const QString &sql, const Parametros &parametros);

    bool vazia() const { return linhas() == 0; }
    int linhas() const { return m_rs.packed ? int(m_rs.packed->rowCount()) : int(m_rs.rows.size()); }
    int colunas() const { return int(m_rs.columns.size()); }
    // The column of that name as a dataset would name its field (any case); -1 when absent.
    int coluna(QAnyStringView nome) const;
    int exige(QAnyStringView nome) const;  // the column, or the dataset's "not found" error
    // As exige, for a name written as a literal: found once per reading, kept by its address (a
    // writer asks the same few columns of every document).
    int lugar(const char *nome) const;
    const QString &nome(int coluna) const { return m_nomes[coluna]; }
    QVariant valor(int linha, int coluna) const;
    bool nulo(int linha, int coluna) const;
    QString texto(int linha, int coluna) const;  // as the field's AsString
    QString texto(int linha, const QString &nome) const;
    int inteiro(int linha, int coluna) const;  // a number column, rounded
    int inteiro(int linha, const QString &nome) const;
    QDateTime dataHora(int linha, int coluna) const;  // a date column, as the field's AsDateTime (invalid for a Null)

    // The TX2 lines of row `linha`: every column but the last, NULL columns left out.
    void tags(QStringList &lista, int linha) const { tags(lista, linha, 0, colunas() - 1); }
    // The lines of the columns [de, ate) of row `linha`.
    void tags(QStringList &lista, int linha, int de, int ate) const;

    // One row read once, for a writer that chooses the key each column goes to.
    class Linha {
    public:
        explicit Linha(const Leitura &leitura) : m_leitura(leitura) {}
        void le(int linha);  // the row read from now on
        bool nulo(int coluna) const;
        QString texto(int coluna) const;  // as the field's AsString
        double numero(int coluna) const;  // 0 for a Null
        // The TX2 line of the column under `nome`, as tags writes it; nothing for a Null.
        void tag(QStringList &lista, const QString &nome, int coluna) const;

    private:
        const Leitura &m_leitura;
        int m_linha = -1;
        std::vector<const char *> m_em;  // where each packed value starts
        std::vector<db::PackedRows::Raw> m_valores;
    };

private:
    friend class LeituraLote;
    Leitura() = default;
    void executa(TDatabase *base, const QString &sql, const Parametros &parametros);
    static db::ParamList binds(const Parametros &parametros);
    void recebe(db::ExecResult &&r);  // the statement's rows, its columns named as fields are

    db::ResultSet m_rs;
    QStringList m_nomes;
    mutable std::unordered_map<const char *, int> m_lugares;
};

// One statement read for a batch of documents: the statement names the batch as "(:LOTE)" and
// gives the document's key as its first column (never written). A batch's texts are written from
// one reading per table instead of one per document; each document's rows keep the statement's
// order. At most kLote keys: a longer batch is read in parts.
class LeituraLote {
public:
    static constexpr int kLote = 50;

    LeituraLote(const QString &sql, const std::vector<int> &chaves, const Leitura::Parametros &outros = {});
    // Several statements and their keys, none depending on another, read together on
    // "Data_Base" (db::openTogether): each as LeituraLote(sql, chaves) reads it, in their order.
    static std::vector<LeituraLote> juntas(const std::vector<std::pair<QString, std::vector<int>>> &leituras);
    // The same, each statement with other binds of its own (as LeituraLote(sql, chaves, outros)).
    struct Pedido {
        QString sql;
        std::vector<int> chaves;
        Leitura::Parametros outros;
    };
    static std::vector<LeituraLote> juntas(const std::vector<Pedido> &pedidos);

    const Leitura &leitura() const { return m_leitura; }
    // The rows of document `chave` (none when it has none).
    const std::vector<int> &linhas(int chave) const;

private:
    explicit LeituraLote(Leitura &&leitura);
    void indexa();
    static Leitura::Parametros parametros(const std::vector<int> &chaves, const Leitura::Parametros &outros);

    Leitura m_leitura;
    std::unordered_map<int, std::vector<int>> m_linhas;
};

// One document's row of a reading: of its own statement's (`de` 0), or of a batch's, whose
// columns from `de` on are the document's statement's. Positions are the document statement's;
// names are found as the reading's (`lugar`). No row (`vazia`) when the document has none.
class LinhaLida {
public:
    LinhaLida() = default;
    LinhaLida(const Leitura &leitura, int linha, int de = 0) : m_leitura(&leitura), m_linha(linha), m_de(de) {}
    // The document's first row of a batch's reading (none when it has none).
    LinhaLida(const LeituraLote &lote, int chave);

    bool vazia() const { return !m_leitura || m_linha < 0; }
    const Leitura &leitura() const { return *m_leitura; }
    int linha() const { return m_linha; }
    int lugar(const char *nome) const { return m_leitura->lugar(nome) - m_de; }
    QVariant valor(int coluna) const { return m_leitura->valor(m_linha, coluna + m_de); }
    bool nulo(int coluna) const { return m_leitura->nulo(m_linha, coluna + m_de); }
    QString texto(int coluna) const { return m_leitura->texto(m_linha, coluna + m_de); }
    int inteiro(int coluna) const { return m_leitura->inteiro(m_linha, coluna + m_de); }
    QDateTime dataHora(int coluna) const { return m_leitura->dataHora(m_linha, coluna + m_de); }

private:
    const Leitura *m_leitura = nullptr;
    int m_linha = -1;
    int m_de = 0;
};

// The header row `linha` of a batch's reading whose last three columns (or the three up to
// column `fim`, where a group's columns follow) are the technician's id, an empty column named for
// the hash, and whether the company sends the hash: its fields, the key column left out, then the
// id and `hash` when the company sends it and there is a hash.
void tagsLoteCSRT(QStringList &lista, const Leitura &leitura, int linha, const QString &hash, int fim = -1);

// A batch's documents in parts of at most LeituraLote::kLote, in order: `parte(de, ate, feito)`
// reads the part's rows and writes the texts of documents [de, ate), calling `feito` with each one
// written; the part's texts are then stored by `grava` and handed to `pronto` in order, those
// written before a document that fails too (its error then goes on).
template <class Documento, class Grava, class Parte>
void emPartes(const std::vector<Documento *> &documentos, Grava &&grava, const std::function<void(Documento &)> &pronto, Parte &&parte)
{
    for (size_t inicio = 0; inicio < documentos.size(); inicio += size_t(LeituraLote::kLote)) {
        const size_t fim = std::min(documentos.size(), inicio + size_t(LeituraLote::kLote));
        std::vector<Documento *> feitos;
        auto entrega = [&] {
            grava(feitos);
            if (pronto)
                for (Documento *d : feitos)
                    pronto(*d);
        };
        try {
            parte(inicio, fim, [&feitos](Documento &d) { feitos.push_back(&d); });
        } catch (...) {
            entrega();
            throw;
        }
        entrega();
    }
}

// Stores a batch's texts: `sql` run once for each list of binds on "Data_Base", in one
// transaction of its own when none is open. The stored copy is for reference only: a batch that
// fails is stored a list at a time, a list that fails left out.
void gravaLote(const QString &sql, const std::vector<db::ParamList> &listas);

// Replaces `de` in a statement built from another, where it must be `vezes` times: the built
// statement fails at once when the other changes its shape.
void troca(QString &sql, QLatin1StringView de, QLatin1StringView para, int vezes = 1);

// A document's lines as one text, each line ended by CR LF but the last (as join("\r\n")), written
// in one go.
QString textoTX2(const QStringList &linhas);

// A value as a TX2 line writes it: a number with a decimal point, anything else as its field's text.
QString valorTX2(const QVariant &v);

// One TX2 line of a field: "NAME=value", the value's lines joined by blanks and trimmed.
QString linhaTX2(const QString &nome, QStringView valor);

}  // namespace edoc_sql
