// The entry tax-rule lookups: 10,000 lookups of each kind (ICMS, IPI, PIS/COFINS; 2,000 on
// PostgreSQL) over 5,000 rules of mixed levels and validity dates, against the floor: each lookup's
// own statement with the same binds, prepared once and run raw through the server's client
// library (bench/BenchStatement.h), which must give the same rule. Target: within 1.5x, on both servers.
// Every lookup's answer is also checked against the rules the priority levels below choose,
// worked out here from the rows.
#include "Bench.h"
#include "BenchModulo.h"
#include "BenchStatement.h"
#include "incoming/RegrasImpostoEntrada.h"

#include <QApplication>
#include <cstdio>
#include <functional>
#include <map>
#include <set>

namespace {

const char *const kUfs[] = {"SP", "PR", "GO", "MG", "MS"};
QVariant opcional(int v) { return v ? QVariant(v) : QVariant(); }

// Validity mixed: open, ended in the past, starting in the future, a closed window around the entry dates.
void validade(int i, QVariant &inicial, QVariant &final)
{
    switch (i % 5) {
    case 1: final = QDateTime(QDate(2025, 6, 30), QTime(0, 0)); break;
    case 2: inicial = QDateTime(QDate(2027, 1, 1), QTime(0, 0)); break;
    case 3:
        inicial = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
        final = QDateTime(QDate(2026, 12, 31), QTime(0, 0));
        break;
    default: break;
    }
}

// How a level compares one column of a rule with the item's value: E equal (a null is no value), N not
// informed (null or 0), X not tested, D null and 0 alike on both sides, Z the rule's value with null as 0.
bool compara(char modo, const QVariant &regra, int dado)
{
    const int valor = regra.isNull() ? 0 : regra.toInt();
    switch (modo) {
    case 'E': return !regra.isNull() && valor == dado;
    case 'N': return valor == 0;
    case 'D':
    case 'Z': return valor == dado;
    default: return true;
    }
}

// One rule as stored: its key, category, the compared columns and its validity.
struct Regra {
    int id, categoria;
    QString origem;
    std::vector<QVariant> colunas;
    QVariant inicial, final;
    bool valeEm(const QDate &d) const
    {
        return (inicial.isNull() || inicial.toDate() <= d) && (final.isNull() || final.toDate() >= d);
    }
};

// The keys of the rules a lookup may give: those of the first level (in order, each a row of modes
// per compared column) that has any valid rule; none when no level has one.
std::set<int> esperadas(const std::vector<Regra> &regras, const std::vector<const char *> &niveis, int categoria, const QString &origem,
                        const std::vector<int> &dados, const QDate &dia)
{
    for (const char *nivel : niveis) {
        std::set<int> chaves;
        for (const Regra &r : regras) {
            if (r.categoria != categoria || r.origem != origem || !r.valeEm(dia))
                continue;
            bool qualifica = true;
            for (size_t c = 0; c < dados.size() && qualifica; ++c)
                qualifica = compara(nivel[c], r.colunas[c], dados[c]);
            if (qualifica)
                chaves.insert(r.id);
        }
        if (!chaves.empty())
            return chaves;
    }
    return {};
}

struct Tipo {
    QString nome;
    const QString &sql;                      // the lookup's statement
    std::function<db::ParamList(int)> binds;  // and its binds, as the lookup gives them
    std::function<TRetornaRegra(int)> consulta;
    std::function<std::set<int>(int)> esperada;
};

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::Options o = bench::options(argc, argv);
    // On PostgreSQL a lookup is a round trip: 2,000 of each kind there keep the run near a minute.
    const bool pg = !bench::onServer().isEmpty();
    const int regras = o.small ? 500 : 5000, consultas = o.small ? 1000 : pg ? 2000 : 10000;
    const int categorias = regras / 100;  // about 100 rules per category

    bench::Modulo m;
    auto p = [](const char *n, const QVariant &v) { return db::Param{QString::fromLatin1(n), v}; };
    std::vector<Regra> icms, ipi, pis;
    m.database.host().StartTransaction();  // one commit for the whole load
    for (int i = 1; i <= regras; ++i) {
        QVariant inicial, final;
        validade(i / 8, inicial, final);
        const int cat = 1 + i % categorias, nivel = i % 8;
        const QString uf = QString::fromLatin1(kUfs[(i / 7) % 5]);
        // ICMS: nature, framing and classification each given or not informed, by the rule's level.
        const QVariant nat = opcional(nivel & 1 ? 1 + i % 4 : 0), enq = opcional(nivel & 2 ? 1 + i % 2 : 0),
                       cf = opcional(nivel & 4 ? 1 + i % 20 : 0);
        m.exec(QStringLiteral("INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, "
                              "UF_DESTINO, NATUREZA_ESTABELECIMENTO, ENQUADRAMENTO_ESTABELECIMENTO, ID_CLASSIFICACAO_FISCAL, DATA_INICIAL, "
                              "DATA_FINAL, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, CREDITA_ICMS) "
                              "VALUES (:ID, :CAT, :UF, 'MT', :NAT, :ENQ, :CF, :INI, :FIM, 1102, '000', 12, 1)"),
               {p("ID", i), p("CAT", cat), p("UF", uf), p("NAT", nat), p("ENQ", enq), p("CF", cf), p("INI", inicial), p("FIM", final)});
        icms.push_back({i, cat, uf, {nat, enq, cf}, inicial, final});
        const QVariant entIpi = opcional(nivel & 1 ? 1 + i % 30 : 0), cfIpi = opcional(nivel & 6 ? 1 + i % 20 : 0);
        m.exec(QStringLiteral("INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, ID_ENTIDADE, "
                              "ID_CLASSIFICACAO_FISCAL, DATA_INICIAL, DATA_FINAL, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, CREDITA_IPI) "
                              "VALUES (:ID, :CAT, :ENT, :CF, :INI, :FIM, '00', 5, 1)"),
               {p("ID", i), p("CAT", cat), p("ENT", entIpi), p("CF", cfIpi), p("INI", inicial), p("FIM", final)});
        ipi.push_back({i, cat, QString(), {cfIpi, entIpi}, inicial, final});
        const QVariant enqPis = opcional(nivel & 1 ? 1 + i % 3 : 0), entPis = opcional(nivel & 2 ? 1 + i % 30 : 0),
                       cfPis = opcional(nivel & 4 ? 1 + i % 20 : 0);
        m.exec(QStringLiteral("INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, SEQUENCIAL_CATEGORIA_ENTRADA, "
                              "ENQUADRAMENTO_ESTABELECIMENTO, ID_ENTIDADE, ID_CLASSIFICACAO_FISCAL, DATA_INICIAL, DATA_FINAL, "
                              "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS, CREDITA_PIS, CREDITA_COFINS) "
                              "VALUES (:ID, :CAT, :ENQ, :ENT, :CF, :INI, :FIM, '50', 1.65, 7.6, 1, 1)"),
               {p("ID", i), p("CAT", cat), p("ENQ", enqPis), p("ENT", entPis), p("CF", cfPis), p("INI", inicial), p("FIM", final)});
        pis.push_back({i, cat, QString(), {cfPis, enqPis, entPis}, inicial, final});
    }
    m.database.host().Commit();

    // The priority levels, one row of modes per level, columns as the rules above keep them. Where a
    // level takes the given supplier's rule or one without supplier, the supplier's comes first: two rows.
    const std::vector<const char *> icmsNiveis = {"EEE", "EEN", "ENE", "NEE", "ENN", "NNE", "NEN", "NNN"};  // nature, framing, classification
    const std::vector<const char *> ipiNiveis = {"EE", "EE", "EN", "NE", "NN"};                             // classification, supplier
    const std::vector<const char *> pisNiveis = {"EDZ", "EDN", "ENE", "EXE", "EXN", "NXE", "NXN"};          // classification, framing, supplier

    // The items looked up: their data spread over the rules' values, entry dates over 2026.
    auto data = [](int k) { return QDateTime(QDate(2026, 1, 1).addDays(k % 365), QTime(10, 0)); };
    const std::vector<Tipo> tipos = {
        {QStringLiteral("ICMS"), regras_imposto_entrada_sql::icms(),
         [&](int k) {
             return db::ParamList{p("SEQUENCIAL_CATEGORIA_ENTRADA", 1 + k % categorias), p("UF_ORIGEM", QString::fromLatin1(kUfs[k % 5])),
                                  p("UF_DESTINO", QStringLiteral("MT")), p("NATUREZA_ESTABELECIMENTO", 1 + k % 4),
                                  p("ENQUADRAMENTO_ESTABELECIMENTO", 1 + k % 2), p("ID_CLASSIFICACAO_FISCAL", 1 + k % 20), p("DATA_ENTRADA", data(k).date())};
         },
         [&](int k) {
             return RetornaRegraICMS(1 + k % categorias, QString::fromLatin1(kUfs[k % 5]), QStringLiteral("MT"), 1 + k % 4, 1 + k % 2,
                                     1 + k % 20, data(k));
         },
         [&](int k) {
             return esperadas(icms, icmsNiveis, 1 + k % categorias, QString::fromLatin1(kUfs[k % 5]), {1 + k % 4, 1 + k % 2, 1 + k % 20},
                              data(k).date());
         }},
        {QStringLiteral("IPI"), regras_imposto_entrada_sql::ipi(),
         [&](int k) {
             return db::ParamList{p("SEQUENCIAL_CATEGORIA_ENTRADA", 1 + k % categorias), p("ID_CLASSIFICACAO_FISCAL", 1 + k % 20),
                                  p("ID_ENTIDADE", 1 + k % 30), p("DATA_ENTRADA", data(k).date())};
         },
         [&](int k) { return RetornaRegraIPI(1 + k % categorias, 1 + k % 20, 1 + k % 30, data(k)); },
         [&](int k) { return esperadas(ipi, ipiNiveis, 1 + k % categorias, QString(), {1 + k % 20, 1 + k % 30}, data(k).date()); }},
        {QStringLiteral("PIS/COFINS"), regras_imposto_entrada_sql::piscofins(),
         [&](int k) {
             return db::ParamList{p("SEQUENCIAL_CATEGORIA_ENTRADA", 1 + k % categorias), p("ID_CLASSIFICACAO_FISCAL", 1 + k % 20),
                                  p("ENQUADRAMENTO_ESTABELECIMENTO", 1 + k % 3), p("ID_ENTIDADE", 1 + k % 30), p("DATA_ENTRADA", data(k).date())};
         },
         [&](int k) { return RetornaRegraPISCOFINS(1 + k % categorias, 1 + k % 20, 1 + k % 3, 1 + k % 30, data(k)); },
         [&](int k) { return esperadas(pis, pisNiveis, 1 + k % categorias, QString(), {1 + k % 20, 1 + k % 3, 1 + k % 30}, data(k).date()); }},
    };

    bool ok = true;
    for (const Tipo &t : tipos) {
        std::vector<int> chaves(size_t(consultas), 0);
        int achadas = 0, lidas = 0;
        auto job = [&] {
            achadas = 0;
            for (int k = 0; k < consultas; ++k) {
                chaves[size_t(k)] = t.consulta(k).value(0).toInt();
                achadas += chaves[size_t(k)] > 0;
            }
        };
        job();  // also gives the floor the keys it reads
        int erradas = 0;
        std::vector<std::set<int>> todasCertas(static_cast<size_t>(consultas));
        for (int k = 0; k < consultas; ++k) {
            const std::set<int> &certas = todasCertas[size_t(k)] = t.esperada(k);
            if (certas.empty() ? chaves[size_t(k)] != 0 : !certas.count(chaves[size_t(k)])) {
                if (erradas++ < 5)
                    std::printf("%s: lookup %d gave rule %d, the levels give %s\n", qPrintable(t.nome), k, chaves[size_t(k)],
                                certas.empty() ? "none" : qPrintable(QString::number(*certas.begin())));
            }
        }
        bench::RawStatement raw(m.database.host().connection(), t.sql);
        std::vector<double> brutas;  // the floor's rule keys, in lookup order (0: none)
        auto piso = [&] {
            lidas = 0;
            brutas.clear();
            for (int k = 0; k < consultas; ++k) {
                const size_t antes = brutas.size();
                lidas += raw.run(t.binds(k), &brutas);
                if (brutas.size() == antes)
                    brutas.push_back(0);
            }
        };
        const bench::Pair par = bench::paired(o.runs, job, piso);
        bench::report(QStringLiteral("%1 entry rule%2, %3 lookups over %4 rules").arg(t.nome, bench::onServer()).arg(consultas).arg(regras), par,
                      QStringLiteral("the lookup's statement, raw driver"), 1.5);
        // The floor's rule must be one the levels give too: rules of one level that all apply may
        // come in another order from the floor's plan.
        int diferentes = 0;
        for (int k = 0; k < consultas && brutas.size() == size_t(consultas); ++k) {
            const std::set<int> &certas = todasCertas[size_t(k)];
            const int bruta = int(brutas[size_t(k)]);
            diferentes += certas.empty() ? bruta != 0 : !certas.count(bruta);
        }
        if (erradas || diferentes || brutas.size() != size_t(consultas) || achadas != lidas || achadas < consultas / 2) {
            std::printf("%s: %d wrong answers, %d wrong from the floor, %d rules found, %d rows read, %d lookups\n", qPrintable(t.nome), erradas,
                        diferentes, achadas, lidas, consultas);
            ok = false;
        }
    }
    return ok && bench::runAgainOnPostgres("entry rules on PostgreSQL") ? 0 : 1;
}
