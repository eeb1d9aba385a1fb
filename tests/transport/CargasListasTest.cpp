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
// The enumerations and the array types, each list with its count.
const struct {
    const char *arquivo;
    int enumeracoes, arranjos;
} kOutras[] = {
    {"CargasEnumeracoes.lista", 20 + 70 + 1, 0},  // by namespace
    {"CargasArranjos.lista", 0, 85 + 1 + 3},      // of records, of DiaSemana, of plain values
    {"CargasOperacoes.lista", 0, 0},              // the operations only
};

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
    for (const auto &k : kOutras)
        contract::Merge(l, contract::Read(nome && qstrcmp(nome, k.arquivo) == 0 ? trocada : texto(k.arquivo), QString::fromUtf8(k.arquivo), erros));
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
    for (const auto &k : kOutras) {
        QStringList erros;
        const contract::List l = contract::Read(texto(k.arquivo), QString::fromUtf8(k.arquivo), &erros);
        EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(l.types.isEmpty()) << k.arquivo;
        EXPECT_EQ(l.enums.size(), k.enumeracoes) << k.arquivo;
        EXPECT_EQ(l.lists.size(), k.arranjos) << k.arquivo;
        EXPECT_TRUE(l.outside.isEmpty()) << k.arquivo;
        for (const contract::Enumeration &e : l.enums)
            EXPECT_FALSE(e.values.isEmpty()) << e.name.toStdString();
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

    // ... and every enumeration and array type, with nothing left outside the lists: 91 and 89.
    EXPECT_EQ(servico.enums.size(), 91);
    EXPECT_EQ(servico.lists.size(), 89);
    EXPECT_EQ(l.enums.size(), 91);
    EXPECT_EQ(l.lists.size(), 89);
    EXPECT_TRUE(l.outside.isEmpty()) << l.outside.join(QLatin1Char(' ')).toStdString();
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
        // an enumeration value left out, one the service lacks, and two swapped
        {"CargasEnumeracoes.lista", R"((?<=\n  )Quilograma (?=QuilogramaBruto))", "", "UnidadeDeMedidaCTeAereo: valor a mais no serviço: Quilograma"},
        {"CargasEnumeracoes.lista", R"(\bIm99\b)", "Im16", "InformacaoManuseio: valor ausente do serviço: Im16"},
        {"CargasEnumeracoes.lista", R"((?<=\n  )Fisica Juridica\n)", "Juridica Fisica\n", "TipoPessoa: valor fora de ordem"},
        // an enumeration's XML name and namespace
        {"CargasEnumeracoes.lista", R"((enum UnidadeMedida2 Dominio\.Enumeradores) xml UnidadeMedida)", R"(\1)",
         "UnidadeMedida2: nome XML \"UnidadeMedida2\", no serviço \"UnidadeMedida\""},
        {"CargasEnumeracoes.lista", R"(enum OrgaoEmissorRG Dominio\.ObjetosDeValor\.Enumerador\b)", "enum OrgaoEmissorRG Dominio.ObjetosDeValor.Embarcador.Enumeradores",
         "OrgaoEmissorRG: namespace"},
        // an array with the wrong item type, XML name and namespace
        {"CargasArranjos.lista", R"((list ArrayOfNotaFiscal3 ArrayOfNotaFiscal \S+ record) NotaFiscal6)", R"(\1 NotaFiscal5)",
         "ArrayOfNotaFiscal3: item NotaFiscal5, no serviço NotaFiscal6"},
        {"CargasArranjos.lista", R"((list ArrayOfDiaSemana \S+ \S+) enumeration DiaSemana)", R"(\1 text)", "ArrayOfDiaSemana: item string, no serviço DiaSemana"},
        {"CargasArranjos.lista", R"(list ArrayOfPedido3 ArrayOfPedido )", "list ArrayOfPedido3 ArrayOfPedido3 ", "ArrayOfPedido3: nome XML \"ArrayOfPedido3\", no serviço \"ArrayOfPedido\""},
        {"CargasArranjos.lista", R"((list ArrayOfProtocolos2 ArrayOfProtocolos) Dominio\.ObjetosDeValor\.WebService\.Carga )", R"(\1 Dominio.ObjetosDeValor.Embarcador.Documentos )",
         "ArrayOfProtocolos2: namespace"},
        // an enumeration and an array the service lacks, and so the ones it has beyond the lists
        {"CargasEnumeracoes.lista", R"(enum TipoTrafego )", "enum TipoTrafego2 ", "enumeração ausente do serviço: TipoTrafego2"},
        {"CargasEnumeracoes.lista", R"(enum TipoTrafego )", "enum TipoTrafego2 ", "enumeração a mais no serviço: TipoTrafego"},
        {"CargasArranjos.lista", R"(list ArrayOfLote )", "list ArrayOfLote2 ", "lista ausente do serviço: ArrayOfLote2"},
        {"CargasArranjos.lista", R"(list ArrayOfLote )", "list ArrayOfLote2 ", "lista a mais no serviço: ArrayOfLote"},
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

TEST(CargasListas, OperationsAgreeWithTheirListInTheInterfaceOrder)
{
    QStringList erros;
    const contract::List l = contract::Read(texto("CargasOperacoes.lista"), QStringLiteral("CargasOperacoes.lista"), &erros);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(l.operations.size(), 101);
    const contract::List servico = contract::FromService(tms::cargas::ServicoICargas());
    ASSERT_EQ(servico.operations.size(), 101);
    // The ends and the four operations the workflow calls at their places.
    EXPECT_EQ(l.operations.first().name, QStringLiteral("GerarEncaixeRetira"));
    EXPECT_EQ(l.operations.last().name, QStringLiteral("AtualizarPrevisaoEntrega"));
    for (const auto &[lugar, nome] : {std::pair{29, "AdicionarCarga"}, std::pair{39, "BuscarSituacaoCarga"},
                                      std::pair{54, "SolicitarCancelamentoDaCarga"}, std::pair{57, "ConsultarDetalhesCancelamentoDaCarga"}})
        EXPECT_EQ(servico.operations[lugar - 1].name, QString::fromUtf8(nome));
    const QStringList d = diferencas();
    EXPECT_TRUE(d.isEmpty()) << d.join(QLatin1Char('\n')).toStdString();
}

TEST(CargasListas, AlteredOperationIsReportedWithTheFault)
{
    const struct {
        const char *de, *para, *esperado;
    } casos[] = {
        // a record parameter in the rule's namespace where the contract gives its own
        {R"((carregamento `Carregamento3` in )Dominio\.ObjetosDeValor\.Embarcador\.Carga)", R"(\1Dominio.ObjetosDeValor.WebService.Carga)",
         "GerarCarregamento(carregamento): namespace"},
        // the endorsement form in the enumerators' other namespace, and marked nillable
        {R"((forma `FormaAverbacaoCTE` in )Dominio\.Enumeradores)", R"(\1Dominio.ObjetosDeValor.Embarcador.Enumeradores)",
         "AverbarCarga(forma): namespace"},
        {R"((forma `FormaAverbacaoCTE` in Dominio\.Enumeradores))", R"(\1, nillable)", "AverbarCarga(forma): nulável sim, no serviço não"},
        // integers outside the serialization arrays, and an item name of the rule
        {R"((ProtocoloCargas array of int, items int in )@arrays)", R"(\1Dominio.ObjetosDeValor.WebService.Carga)",
         "AgruparCargas(ProtocoloCargas): namespace"},
        {R"(items AtualizacaoStatusEtapa in)", "items AtualizacaoStatusEtapa2 in", "AtualizarStatusPreCarga(etapas): item"},
        // a text that does not go as nil when empty, and a decimal written plain
        {R"((ObservacaoEncerramento string, nillable), empty as nil)", R"(\1)", "EncerrarCarga(ObservacaoEncerramento): texto vazio como nil não"},
        {R"((novoValorMercadoria decimal), nillable)", R"(\1)", "AverbarCarga(novoValorMercadoria): nulável não, no serviço sim"},
        // the spellings the contract keeps
        {R"(numeroOrgemServico(?= string, nillable, empty as nil\n  forma))", "numeroOrdemServico", "AverbarCarga: parâmetro"},
        {R"(operation BuscaTiposDeOperacao )", "operation BuscarTiposDeOperacao ", "operação ausente do serviço: BuscarTiposDeOperacao"},
        // two parameters swapped, a reply class, and two operations out of order
        {R"((  protocoloCarga int\n)(  protocoloPedido int\n))", R"(\2\1)", "AtualizarPedido: parâmetro fora de ordem"},
        {R"(operation BuscarCarga RetornoOfArrayOfCargaIntegracaoVQbIXuKl2)", "operation BuscarCarga RetornoOfArrayOfCargaVQbIXuKl2",
         "BuscarCarga: resposta RetornoOfArrayOfCargaVQbIXuKl2, no serviço RetornoOfArrayOfCargaIntegracaoVQbIXuKl2"},
        {R"((operation IniciarViagem [^\n]*\n(?:  [^\n]*\n)*\n)(operation FinalizarViagem [^\n]*\n(?:  [^\n]*\n)*\n))", R"(\2\1)",
         "operação fora de ordem"},
    };
    for (const auto &c : casos) {
        QString alterada = texto("CargasOperacoes.lista");
        const QRegularExpression de(QString::fromUtf8(c.de));
        ASSERT_TRUE(alterada.contains(de)) << c.de;
        alterada.replace(de, QString::fromUtf8(c.para));
        const QStringList d = diferencas("CargasOperacoes.lista", alterada);
        EXPECT_TRUE(contract::Reports(d, QString::fromUtf8(c.esperado))) << c.esperado << "\n" << d.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(CargasListas, OnlyATextGoesAsNilWhenEmpty)
{
    // The mark is a fault of the list on anything but a text.
    QStringList erros;
    contract::Read(QStringLiteral("operation EncerrarCarga RetornoOfboolean2\n  protocoloIntegracaoCarga int, nillable, empty as nil\n"
                                  "  ObservacaoEncerramento string, nillable, empty as nil\n"),
                   QStringLiteral("alterada"), &erros);
    ASSERT_EQ(erros.size(), 1) << erros.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(erros[0], QStringLiteral("alterada:2: só um texto vai como nil quando vazio: protocoloIntegracaoCarga"));
}
