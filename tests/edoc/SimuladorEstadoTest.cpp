// The document-manager simulator decides by what it holds, as the service and the authority do:
// the tax situation of each item against the values it declares, and what a key, a number range
// or an RPS already went through, kept in its store across a restart. Requests are posted as the
// workspace posts them; nothing is scripted.
#include "EdocFixture.h"
#include "net/HttpClient.h"

#include <QTemporaryDir>
#include <QUrl>

namespace {

class SimuladorEstado : public EdocFixture {
protected:
    // The key of a number; another `codigo` gives another key of the same number.
    static QString chave(int numero, int codigo = 0)
    {
        return QStringLiteral("17") + QDate::currentDate().toString(QStringLiteral("yy")) + QStringLiteral("121122233300018155001") +
               QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0')) + QStringLiteral("1%1").arg(codigo, 5, 10, QLatin1Char('0')) +
               QStringLiteral("%1").arg(numero % 1000, 4, 10, QLatin1Char('0'));
    }

    QString pede(ManagerEdocSimulator &s, const QString &caminho, const QStringList &form = {}, bool post = true)
    {
        net::HttpClient http;
        http.AllowBasicOverHttp = true;  // the account cookie to the loopback simulator, on plain http
        net::HttpRequest q;
        q.method = post ? "POST" : "GET";
        q.url = s.baseUrl() + "/ManagerAPIWeb/" + caminho;
        q.headers = {{"Cookie", ("ManagerAPIWeb=cnpj=" + QString::fromLatin1(kCnpj) + "&grupo=Grupo A&usuario=faturista&senha=" + senha + ";").toUtf8()}};
        QStringList partes;
        for (const QString &campo : form)
            partes << campo.section(QLatin1Char('='), 0, 0) + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(campo.section(QLatin1Char('='), 1)));
        q.body = partes.join(QLatin1Char('&')).toUtf8();
        q.contentType = "application/x-www-form-urlencoded";
        return http.send(q).decodedText();
    }

    // One note of one item of 100.00 in a batch of its own; `item`: the item's tax lines; `totais`:
    // the note's totals; `codigo`: as in chave().
    QString envia(ManagerEdocSimulator &s, int lote, int numero,
                  const QStringList &item = {QStringLiteral("CST_N12=40"), QStringLiteral("CST_Q06=06"), QStringLiteral("CST_S06=06")},
                  const QStringList &totais = {QStringLiteral("vProd_W07=100.00"), QStringLiteral("vNF_W16=100.00")}, int codigo = 0)
    {
        QStringList tx2{QStringLiteral("NumLote=%1").arg(lote), QStringLiteral("Formato=tx2"), QStringLiteral("INCLUIR"),
                        QStringLiteral("Id_A03=NFe") + chave(numero, codigo), QStringLiteral("serie_B07=1"), QStringLiteral("nNF_B08=%1").arg(numero),
                        QStringLiteral("INCLUIRITEM"), QStringLiteral("nItem_H02=1"), QStringLiteral("vProd_I11=100.00")};
        tx2 << item << QStringLiteral("SALVARITEM") << totais << QStringLiteral("SALVAR");
        return pede(s, QStringLiteral("nfe/envia"), {QStringLiteral("arquivo=") + tx2.join(QStringLiteral("\r\n"))});
    }

    // The key's cStat and reason as the batch consultation answers them.
    QString consulta(ManagerEdocSimulator &s, int lote)
    {
        return pede(s, QStringLiteral("nfe/consulta?Campos=cstat,xmotivo,situacao&Visao=TspdNFe&Filtro=lote=%1").arg(lote), {}, false);
    }

    QString cancela(ManagerEdocSimulator &s, int numero)
    {
        return pede(s, QStringLiteral("nfe/cancela"),
                    {QStringLiteral("ChaveNota=") + chave(numero), QStringLiteral("Justificativa=Nota emitida com valor errado"),
                     QStringLiteral("CNPJ=") + QString::fromLatin1(kCnpj), QStringLiteral("Grupo=Grupo A")});
    }

    QString inutiliza(ManagerEdocSimulator &s, int inicio, int fim)
    {
        return pede(s, QStringLiteral("nfe/inutiliza"),
                    {QStringLiteral("CNPJ=") + QString::fromLatin1(kCnpj), QStringLiteral("Ano=") + QDate::currentDate().toString(QStringLiteral("yy")),
                     QStringLiteral("Serie=1"), QStringLiteral("NFIni=%1").arg(inicio), QStringLiteral("NFFin=%1").arg(fim),
                     QStringLiteral("Justificativa=Numeração pulada por falha do sistema")});
    }

    QTemporaryDir dir;
};

TEST_F(SimuladorEstado, ItemsWithoutTheValuesOfTheirTaxSituationAreRejected)
{
    // Each item's ICMS, PIS and COFINS situation with the values its group of the authority's
    // layout requires; empty: authorised.
    const QStringList completo = {QStringLiteral("VBC_N15=100.00"), QStringLiteral("PICMS_N16=12.00"), QStringLiteral("VICMS_N17=12.00")};
    const QStringList st = {QStringLiteral("VBCST_N21=140.00"), QStringLiteral("PICMSST_N22=18.00"), QStringLiteral("VICMSST_N23=13.20")};
    const QStringList semContribuicoes = {QStringLiteral("CST_Q06=06"), QStringLiteral("CST_S06=06")};
    const struct {
        QStringList item;
        const char *recusa;
    } casos[] = {
        {QStringList{"CST_N12=00"} + completo + semContribuicoes, ""},
        {QStringList{"CST_N12=00", "VBC_N15=100.00", "PICMS_N16=12.00"} + semContribuicoes, "item 1 com CST_N12=00 sem VICMS_N17"},
        {QStringList{"CST_N12=10"} + completo + semContribuicoes, "item 1 com CST_N12=10 sem VBCST_N21, PICMSST_N22, VICMSST_N23"},
        {QStringList{"CST_N12=10"} + completo + st + semContribuicoes, ""},
        {QStringList{"CST_N12=20"} + completo + semContribuicoes, "item 1 com CST_N12=20 sem PREDBC_N14"},
        {QStringList{"CST_N12=20", "PREDBC_N14=41.67"} + completo + semContribuicoes, ""},
        {QStringList{"CST_N12=40"} + semContribuicoes, ""},
        {QStringList{"CST_N12=60"} + semContribuicoes, ""},
        {QStringList{"CST_N12=40", "CST_Q06=01", "VBC_Q07=100.00", "PPIS_Q08=1.65", "VPIS_Q09=1.65", "CST_S06=01", "VBC_S07=100.00", "PCOFINS_S08=7.60",
                     "VCOFINS_S11=7.60"},
         ""},
        {QStringList{"CST_N12=40", "CST_Q06=01", "VBC_Q07=100.00", "CST_S06=06"}, "item 1 com CST_Q06=01 sem PPIS_Q08, VPIS_Q09"},
        {QStringList{"CST_N12=40", "CST_Q06=03", "VPIS_Q09=0.50", "CST_S06=06"}, "item 1 com CST_Q06=03 sem QBCPROD_Q10, VALIQPROD_Q11"},
        {QStringList{"CST_N12=40", "CST_Q06=99", "QBCPROD_Q10=10", "VALIQPROD_Q11=0.05", "VPIS_Q09=0.50", "CST_S06=06"}, ""},
        {QStringList{"CST_N12=40", "CST_Q06=99", "VPIS_Q09=0.50", "CST_S06=06"}, "item 1 com CST_Q06=99 sem VBC_Q07, PPIS_Q08"},
        {QStringList{"CST_N12=40", "CST_Q06=06", "CST_S06=01", "VBC_S07=100.00", "PCOFINS_S08=7.60"}, "item 1 com CST_S06=01 sem VCOFINS_S11"},
    };
    int n = 0;
    for (const auto &c : casos) {
        ++n;
        SCOPED_TRACE(c.item.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(envia(sim, n, 100 + n, c.item).toStdString(), QStringLiteral("Lote %1 recebido").arg(n).toStdString());
        const QString recusa = QString::fromLatin1(c.recusa);
        EXPECT_EQ(consulta(sim, n).toStdString(), (recusa.isEmpty() ? QStringLiteral("100|Autorizado o uso da NF-e|AUTORIZADA")
                                                                    : QStringLiteral("225|Rejeição: Falha no Schema XML da NFe: ") + recusa + QStringLiteral("|REJEITADA"))
                                                       .toStdString());
    }
}

// One number is one note: another key with the issuer, model, series and number of a note the
// authority holds is a duplicate, also after a restart; a number whose note was rejected is free.
TEST_F(SimuladorEstado, AnotherKeyOfANumberTheAuthorityHoldsIsADuplicate)
{
    sim.setArquivo(dir.filePath(QStringLiteral("novra.db.edoc")));
    envia(sim, 1, 800);
    ASSERT_EQ(consulta(sim, 1).toStdString(), "100|Autorizado o uso da NF-e|AUTORIZADA");
    envia(sim, 2, 800, {QStringLiteral("CST_N12=40"), QStringLiteral("CST_Q06=06"), QStringLiteral("CST_S06=06")},
          {QStringLiteral("vProd_W07=100.00"), QStringLiteral("vNF_W16=100.00")}, 7);
    const QString duplicada =
        QStringLiteral("539|Rejeição: Duplicidade de NF-e, com diferença na Chave de Acesso [chNFe:%1][nRec:1]|REJEITADA").arg(chave(800));
    EXPECT_EQ(consulta(sim, 2).toStdString(), duplicada.toStdString());
    EXPECT_EQ(sim.documento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), chave(800)).situacao, "AUTORIZADA");

    ManagerEdocSimulator depois;
    depois.conta(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), QStringLiteral("faturista"), senha);
    depois.setArquivo(sim.arquivo());
    envia(depois, 3, 800, {QStringLiteral("CST_N12=40"), QStringLiteral("CST_Q06=06"), QStringLiteral("CST_S06=06")},
          {QStringLiteral("vProd_W07=100.00"), QStringLiteral("vNF_W16=100.00")}, 8);
    EXPECT_EQ(consulta(depois, 3).toStdString(), duplicada.toStdString());

    // 801 rejected first (its totals), then sent under another key: authorised.
    envia(depois, 4, 801, {QStringLiteral("CST_N12=40"), QStringLiteral("CST_Q06=06"), QStringLiteral("CST_S06=06")}, {QStringLiteral("vNF_W16=100.00")});
    EXPECT_TRUE(consulta(depois, 4).endsWith(QStringLiteral("|REJEITADA")));
    envia(depois, 5, 801, {QStringLiteral("CST_N12=40"), QStringLiteral("CST_Q06=06"), QStringLiteral("CST_S06=06")},
          {QStringLiteral("vProd_W07=100.00"), QStringLiteral("vNF_W16=100.00")}, 9);
    EXPECT_EQ(consulta(depois, 5).toStdString(), "100|Autorizado o uso da NF-e|AUTORIZADA");
}

// Totals that are not the sums of the items are rejected, each by its own code; the note's total
// is the goods less the discount plus the freight, insurance, other charges, ST and IPI.
TEST_F(SimuladorEstado, TotalsThatDoNotAddUpAreRejected)
{
    const QStringList item = {QStringLiteral("CST_N12=40"), QStringLiteral("CST_Q06=06"), QStringLiteral("CST_S06=06")};
    const struct {
        QStringList item, totais;
        const char *resposta;
    } casos[] = {
        {item, {"vProd_W07=90.00", "vNF_W16=90.00"}, "564|Rejeição: Total do Produto / Serviço difere do somatório dos itens"},
        {item, {"vProd_W07=100.00", "vFrete_W08=50.00", "vNF_W16=150.00"}, "535|Rejeição: Total do Frete difere do somatório dos itens"},
        {item + QStringList{"vFrete_I15=50.00"}, {"vProd_W07=100.00", "vFrete_W08=0.00", "vNF_W16=150.00"},
         "535|Rejeição: Total do Frete difere do somatório dos itens"},
        {item + QStringList{"vSeg_I16=5.00"}, {"vProd_W07=100.00", "vNF_W16=105.00"}, "536|Rejeição: Total do Seguro difere do somatório dos itens"},
        {item + QStringList{"vDesc_I17=10.00"}, {"vProd_W07=100.00", "vNF_W16=90.00"}, "537|Rejeição: Total do Desconto difere do somatório dos itens"},
        {item, {"vProd_W07=100.00", "vNF_W16=150.00"}, "610|Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF."},
        // 100.00 - 10.00 + 50.00 + 5.00 + 2.00 other + 3.00 ST + 4.00 IPI = 154.00
        {item + QStringList{"vFrete_I15=50.00", "vSeg_I16=5.00", "vDesc_I17=10.00"},
         {"vProd_W07=100.00", "vFrete_W08=50.00", "vSeg_W09=5.00", "vDesc_W10=10.00", "vOutro_W15=2.00", "vST_W06=3.00", "vIPI_W12=4.00",
          "vNF_W16=154.00"},
         "100|Autorizado o uso da NF-e"},
    };
    int n = 0;
    for (const auto &c : casos) {
        ++n;
        SCOPED_TRACE(c.totais.join(QLatin1Char(' ')).toStdString());
        envia(sim, n, 900 + n, c.item, c.totais);
        EXPECT_TRUE(consulta(sim, n).startsWith(QString::fromUtf8(c.resposta))) << consulta(sim, n).toStdString();
    }
}

TEST_F(SimuladorEstado, WhatTheAuthorityHoldsIsRefusedAgainAfterARestart)
{
    sim.setArquivo(dir.filePath(QStringLiteral("novra.db.edoc")));
    EXPECT_EQ(envia(sim, 1, 700).toStdString(), "Lote 1 recebido");
    EXPECT_EQ(consulta(sim, 1).toStdString(), "100|Autorizado o uso da NF-e|AUTORIZADA");
    EXPECT_EQ(envia(sim, 2, 701).toStdString(), "Lote 2 recebido");
    EXPECT_TRUE(cancela(sim, 701).contains("|135|Evento registrado e vinculado a NF-e"));
    EXPECT_TRUE(inutiliza(sim, 710, 720).contains("|102|Inutilização de número homologado"));
    const QString protocolo = sim.documento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), chave(700)).protocolo;

    // The service restarts on its store: every refusal below comes from what it kept.
    ManagerEdocSimulator depois;
    depois.conta(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), QStringLiteral("faturista"), senha);
    depois.setArquivo(sim.arquivo());
    // The authorised key sent again is a duplicate; its authorisation stands and a resolve finds it.
    envia(depois, 3, 700);
    EXPECT_EQ(consulta(depois, 3).toStdString(), "204|Rejeição: Duplicidade de NF-e [nRec:1]|REJEITADA");
    EXPECT_EQ(pede(depois, QStringLiteral("nfe/resolve"), {QStringLiteral("chaveNota=") + chave(700)}).toStdString(), "OK|Documento resolvido");
    const auto resolvida = depois.documento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), chave(700));
    EXPECT_EQ(resolvida.situacao, "AUTORIZADA");
    EXPECT_EQ(resolvida.protocolo, protocolo);
    // A number voided is refused when sent.
    envia(depois, 4, 715);
    EXPECT_EQ(consulta(depois, 4).toStdString(), "206|Rejeição: NF-e já está inutilizada na Base de dados da SEFAZ|REJEITADA");
    // A cancelled key takes no second cancellation; a key the authority never authorised none.
    EXPECT_EQ(cancela(depois, 701).toStdString(), "|573|Rejeição: Duplicidade de Evento");
    EXPECT_EQ(cancela(depois, 715).toStdString(), "|217|Rejeição: NF-e não consta na base de dados da SEFAZ");
    EXPECT_EQ(depois.documento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), chave(701)).situacao, "CANCELADA");
    // A voided range takes no overlap, a used number no voiding, a reversed range none.
    EXPECT_EQ(inutiliza(depois, 718, 725).toStdString(), "|256|Rejeição: Uma NF-e da faixa já está inutilizada na Base de dados da SEFAZ");
    EXPECT_EQ(inutiliza(depois, 695, 705).toStdString(), "|241|Rejeição: Um número da faixa já foi utilizado");
    EXPECT_EQ(inutiliza(depois, 730, 729).toStdString(), "|224|Rejeição: A faixa inicial é maior que a faixa final");
    EXPECT_TRUE(inutiliza(depois, 730, 740).contains("|102|"));
    EXPECT_EQ(depois.inutilizadas(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A")), QStringList({"nfe|1|710|720", "nfe|1|730|740"}));
}

}  // namespace
