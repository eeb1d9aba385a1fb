// The client's taxpayer-registry situation asked by the order list through the registry form it
// owns: people are not asked, enabled and not enabled answers are recorded, a client not enabled
// is blocked, a failure gives "N", a second question that day is answered from the cache.
#include "PedidoFixture.h"

#include "edoc/U_SEFAZ.h"

namespace {

using Cadastro = ManagerEdocSimulator::Cadastro;

class SituacaoSefazCliente : public PedidoFixture {
protected:
    static Cadastro entrada(const QString &cSit)
    {
        Cadastro c;
        c.cSit = cSit;
        c.IE = QStringLiteral("290000011");
        c.xNome = QStringLiteral("Açougue São Jorge Ltda");
        c.xLgr = QStringLiteral("Rua das Araras");
        c.CEP = QStringLiteral("77001002");
        c.xMun = QStringLiteral("Palmas");
        return c;
    }
    int contagem(const QString &sql) { return hostScalar(sql).toInt(); }
};

TEST_F(SituacaoSefazCliente, EachAnswerAndItsRecords)
{
    TF_DigitacaoPedido *l = lista();
    ASSERT_NE(F_SEFAZ, nullptr);
    // A person is enabled without asking.
    EXPECT_EQ(l->ConsultaSituacaoSefazCliente(31, 1), "H");
    EXPECT_EQ(sim.count(), 0);

    sim.cadastro(QString::fromLatin1(kCnpjCliente), {entrada("1")});
    EXPECT_EQ(l->ConsultaSituacaoSefazCliente(30, 1), "H");
    EXPECT_EQ(sim.count(), 1);
    const QString arquivo = QString::fromLatin1(kCnpjCliente) + QDate::currentDate().toString("ddMMyyyy") + QStringLiteral(".xml");
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 30 AND TIPO_CONSULTA = 'Z' "
                                      "AND TIPO_OCORRENCIA = 0 AND HISTORICO = 'Consulta Automática Sefaz' AND USUARIO = 'FATURISTA' "
                                      "AND NOME_ARQUIVO = '%1' AND ARQUIVO LIKE '%<cStat>111</cStat>%'")
                           .arg(arquivo)),
              1);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE"), 0);

    // The same day's second question is answered from the cache, and recorded again.
    EXPECT_EQ(l->ConsultaSituacaoSefazCliente(30, 1), "H");
    EXPECT_EQ(sim.count(), 1);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM NOVRA_FIN.OCORRENCIA_CLIENTE"), 2);
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST_F(SituacaoSefazCliente, NotEnabledBlocksTheClient)
{
    sim.cadastro(QString::fromLatin1(kCnpjCliente), {entrada("0")});
    EXPECT_EQ(lista()->ConsultaSituacaoSefazCliente(30, 1), "B");
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM NOVRA_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 30"), 1);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = 30 AND TIPO = 'B' AND TIPO_MOTIVO = 7 "
                       "AND MOTIVO = 'NEGATIVADO - INATIVO NA SEFAZ' AND USUARIO = 'FATURISTA'"),
              1);
}

TEST_F(SituacaoSefazCliente, AnAnswerWithoutEntriesIsEnabledAndNoAnswerIsNotConsulted)
{
    sim.cadastroSemEntrada(QString::fromLatin1(kCnpjCliente), "259", QStringLiteral("CNPJ da consulta não cadastrado como contribuinte na UF"));
    EXPECT_EQ(lista()->ConsultaSituacaoSefazCliente(30, 1), "H");
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM NOVRA_FIN.OCORRENCIA_CLIENTE"), 1);

    host("DELETE FROM NOVRA.CACHE_CADASTRO");
    sim.queueAnswer(500, "erro interno");
    EXPECT_EQ(lista()->ConsultaSituacaoSefazCliente(30, 1), "N");
    host("DELETE FROM NOVRA_NFE.PARAMETROS");
    EXPECT_EQ(lista()->ConsultaSituacaoSefazCliente(30, 1), "N");
    // Nothing recorded for the questions that brought no answer.
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM NOVRA_FIN.OCORRENCIA_CLIENTE"), 1);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE"), 0);
}

TEST_F(SituacaoSefazCliente, TheListOwnsTheRegistryFormAndGivesBackTheOneBefore)
{
    auto *anterior = CreateForm<TF_SEFAZ>();
    F_SEFAZ = anterior;
    TF_DigitacaoPedido *l = lista();
    EXPECT_NE(F_SEFAZ, anterior);
    EXPECT_NE(F_SEFAZ, nullptr);
    delete l;
    F_DigitacaoPedido = nullptr;
    EXPECT_EQ(F_SEFAZ, anterior);
    delete anterior;
    EXPECT_EQ(F_SEFAZ, nullptr);
}

}  // namespace
