// The loads service's records against lists written by hand from their descriptions (tests/
// transport/listas), not from the type tables or the generated classes: nothing missing, nothing
// extra, nothing out of order, and each kind of fault found in an altered copy of a list.
#include "ContractList.h"
#include "TestSupport.h"
#include "transport/cargas/Cargas.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Each list with the number of records its description gives.
const struct {
    const char *arquivo;
    int registros;
} kListas[] = {
    {"CargasRetornos.lista", 27 + 9 + 2},  // envelopes, pages and the two protocol records
    {"CargasReferencias.lista", 26},
    {"CargasFretes.lista", 3},
    {"CargasCancelamentos.lista", 7},
    {"CargasFrota.lista", 19},
    {"CargasProdutos.lista", 7},
    {"CargasCTe.lista", 9},
    {"CargasDocumentos.lista", 18 + 2},  // records and their two envelopes
    {"CargasIntegracao.lista", 1},
    {"CargasModais.lista", 25},
    {"CargasPedidos.lista", 17},
    {"CargasPessoas.lista", 8},
    {"CargasMaritimos.lista", 28},
    {"CargasCarregamentos.lista", 26},
};
const char *const kPorListar = "CargasPorListar.lista";

QString texto(const char *arquivo)
{
    QFile f(testSourceDir() + QStringLiteral("/tests/transport/listas/") + QString::fromUtf8(arquivo));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Every list read and merged; `trocada` stands in for the list of that name.
contract::List todas(QStringList *erros, const char *nome = nullptr, const QString &trocada = QString())
{
    contract::List l;
    for (const auto &k : kListas)
        contract::Merge(l, contract::Read(nome && qstrcmp(nome, k.arquivo) == 0 ? trocada : texto(k.arquivo), QString::fromUtf8(k.arquivo), erros));
    contract::Merge(l, contract::Read(texto(kPorListar), QString::fromUtf8(kPorListar), erros));
    return l;
}

QStringList diferencas(const char *nome = nullptr, const QString &trocada = QString())
{
    QStringList erros;
    const contract::List l = todas(&erros, nome, trocada);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
    return contract::Compare(l, contract::FromService(tms::cargas::ServicoICargas()));
}

}  // namespace

TEST(CargasListas, RecordsAgreeWithTheirListsBothWays)
{
    for (const auto &k : kListas) {
        QStringList erros;
        const contract::List l = contract::Read(texto(k.arquivo), QString::fromUtf8(k.arquivo), &erros);
        EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(l.types.size(), k.registros) << k.arquivo;
        for (const contract::Type &t : l.types)
            EXPECT_FALSE(t.members.isEmpty()) << t.name.toStdString();
    }
    const QStringList d = diferencas();
    EXPECT_TRUE(d.isEmpty()) << d.join(QLatin1Char('\n')).toStdString();

    // Every record of the service is listed: 234 records.
    QStringList erros;
    const contract::List l = todas(&erros);
    const contract::List servico = contract::FromService(tms::cargas::ServicoICargas());
    EXPECT_EQ(servico.types.size(), 234);
    int aListar = 0;
    for (const contract::Type &t : servico.types) {
        bool listado = false;
        for (const contract::Type &e : l.types)
            listado = listado || e.name == t.name;
        if (!listado)
            ++aListar;
    }
    EXPECT_EQ(38 + 26 + 3 + 7 + 19 + 7 + 9 + 20 + 1 + 25 + 17 + 8 + 28 + 26, 234);
    EXPECT_EQ(aListar, 0);
}

TEST(CargasListas, AlteredListIsReportedWithTheFault)
{
    // Each alteration a pattern of the list's text and its replacement.
    const struct {
        const char *lista, *de, *para, *esperado;
    } casos[] = {
        // a field out of order, and one left out
        {"CargasFrota.lista", R"((  \| `DataFim`[^\n]*\n)(  \| `DataInicio`[^\n]*\n))", R"(\2\1)", "Certificado2: membro fora de ordem: DataInicio"},
        {"CargasReferencias.lista", R"(  \| `Codigo` +\|[^\n]*\n(?=  \| `CodigoCliente`))", "", "SubareaCliente2: membro a mais no serviço: Codigo"},
        // a wrong Occurs word, either flag
        {"CargasFrota.lista", R"((\| `Piso` +\| 32-bit integer +\| )optional, nillable)", R"(\1optional)",
         "ProdutoDivisaoCapacidade2.Piso: nulável não, no serviço sim"},
        {"CargasFretes.lista", R"((\| `ICMS` +\| record `ICMS2` +\| )optional, nillable)", R"(\1nillable)",
         "FreteValor2.ICMS: sempre escrito sim, no serviço não"},
        {"CargasRetornos.lista", R"((\| `Objeto` +\| enumeration `RetornoSolicitacaoCancelamento` +\| )optional \|)", R"(\1optional, nillable |)",
         "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2.Objeto: nulável sim, no serviço não"},
        // a wrong type word, item name, namespace and element class
        {"CargasReferencias.lista", R"((?<=\| `CodigoCliente` \| )double)", "32-bit integer", "SubareaCliente2.CodigoCliente: tipo int, no serviço double"},
        {"CargasFrota.lista", R"(items `Veiculo`(?=\s))", "items `Veiculo3`", "Veiculo3.Reboques: item \"Veiculo3\", no serviço \"Veiculo\""},
        {"CargasReferencias.lista", R"((record Motorista4 Motorista) Dominio\.ObjetosDeValor\.WebService\.Rest)", R"(\1 Dominio.ObjetosDeValor)",
         "Motorista4: namespace"},
        {"CargasCancelamentos.lista", R"( element CargaCancelamento2)", "", "CargaCancelamento4: classe do elemento CargaCancelamento, no serviço CargaCancelamento2"},
        // a record the service lacks, and so the one it has beyond the list
        {"CargasFrota.lista", R"(record TipoEmbalagem2 )", "record TipoEmbalagem3 ", "tipo ausente do serviço: TipoEmbalagem3"},
        {"CargasFrota.lista", R"(record TipoEmbalagem2 )", "record TipoEmbalagem3 ", "tipo a mais no serviço: TipoEmbalagem2"},
    };
    for (const auto &c : casos) {
        QString alterada = texto(c.lista);
        const QRegularExpression de(QString::fromUtf8(c.de));
        ASSERT_TRUE(alterada.contains(de)) << c.lista << ": " << c.de;
        alterada.replace(de, QString::fromUtf8(c.para));
        const QStringList d = diferencas(c.lista, alterada);
        bool achou = false;
        for (const QString &l : d)
            achou = achou || l.contains(QString::fromUtf8(c.esperado));
        EXPECT_TRUE(achou) << c.esperado << "\n" << d.join(QLatin1Char('\n')).toStdString();
    }

    // A record dropped from its list: the service has it beyond the lists.
    QString semRegistro = texto("CargasFretes.lista");
    const QRegularExpression iss(QStringLiteral("record ISS2 [^\\n]*\\n(  \\|[^\\n]*\\n)+"));
    ASSERT_TRUE(semRegistro.contains(iss));
    semRegistro.remove(iss);
    const QStringList d = diferencas("CargasFretes.lista", semRegistro);
    EXPECT_TRUE(d.contains(QStringLiteral("tipo a mais no serviço: ISS2"))) << d.join(QLatin1Char('\n')).toStdString();
    // ... and a field of a record that holds it still names it as a type the lists lack.
    EXPECT_TRUE(d.contains(QStringLiteral("FreteValor2: tipo do membro ISS não está na lista: ISS2 (CargasFretes.lista:3)")))
        << d.join(QLatin1Char('\n')).toStdString();
}
