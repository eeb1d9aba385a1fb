// The slip-configuration check: a pair in homologation stores its key, an approved key passes, a
// changed value or a key written by hand (or left unmarked in the old enciphered form) is refused,
// a row of another key version passes unread, and the divergences of one check never touch
// another's.
#include "Classes/GBBoleto/ConsultaTituloBoleto.h"
#include "Classes/GBBoleto/U_ValidacaoHomologacaoBoleto.h"
#include "GeracaoFixture.h"
#include "framework/U_Preview.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

using boletoteste::u;

namespace {

class Homologacao : public GeracaoBoleto {
protected:
    void SetUp() override
    {
        GeracaoBoleto::SetUp();
        host("INSERT INTO NOVRA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE) VALUES (1, 5, 10)");
        chave(10, 501);
    }

    // The check of title 501 as the generation run makes it, after the slip fill.
    void verificar()
    {
        auto q = NovaConsulta(SqlImpressaoBoletoLaser());
        AtivaBlocosSQL(q.get(), {"CRITERIO-00"}, true);
        q->ParamByName("OPCAO_VALOR")->SetAsInteger(0);
        q->ParamByName("DATA_BASE")->SetAsDate(QDate::currentDate());
        q->Open();
        ASSERT_FALSE(q->IsEmpty());
        fill.AbrirParametros(1);
        fill.Codigo_Banco = "341";
        fill.NumeroBoletoTitulo = "1001";
        fill.AbrirAgenciaBoleto(q->FieldByName("SEQ_CONTA_CORRENTE_DEFAULT")->AsVariant(), 0);
        TgbTitulo slip;
        fill.PreencheTituloBoleto(q.get(), slip);
        ValidaHomologacaoBoleto(q.get(), fill.Q_ParametrosFinanceiro, fill.Q_Parametros, fill.V_ObservacaoBoleto, fill.V_PostoAgencia,
                                fill.V_DadosAgenciaBoleto);
    }
    QStringList divergencias()
    {
        const auto r = host(QString("SELECT CAMPO_ALTERADO, VALOR_ANTIGO, VALOR_NOVO FROM NOVRA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO "
                                    "WHERE ID_VERIFICACAO = %1 ORDER BY CAMPO_ALTERADO").arg(VerificacaoHomologacaoAtual()));
        QStringList out;
        for (const auto &row : r.result.rows)
            out << row[0].toString() + '=' + row[1].toString() + '>' + row[2].toString();
        return out;
    }
    // The pair homologated with the key of the current configuration.
    void homologar()
    {
        verificar();
        host("UPDATE NOVRA_FIN.HOMOLOGACAO_BOLETO SET HOMOLOGADO = 1");
    }
    QString guardada() { return hostScalar("SELECT CHAVE_BOLETO FROM NOVRA_FIN.HOMOLOGACAO_BOLETO").toString(); }

    TPreencheTituloBoleto fill;
};

}  // namespace

TEST_F(Homologacao, InHomologationEverySlipStoresItsMarkedKey)
{
    verificar();
    EXPECT_EQ(dialogs->lastText(), u("ATENÇÃO! Conta Corrente em Homologação!"));
    EXPECT_EQ(dialogs->shown.back().caption, u(".:: Advertência ::."));
    const auto r = host("SELECT HOMOLOGADO, VERSAO_CHAVE_BOLETO, USUARIO_CHAVE_BOLETO, DATA_CHAVE_BOLETO, ASSINATURA_CHAVE_BOLETO "
                        "FROM NOVRA_FIN.HOMOLOGACAO_BOLETO");
    EXPECT_EQ(r.result.rows[0][0].toInt(), 0);
    EXPECT_EQ(r.result.rows[0][1].toInt(), 1);
    EXPECT_EQ(r.result.rows[0][2].toString(), database.user());
    EXPECT_FALSE(r.result.rows[0][3].isNull());
    EXPECT_EQ(r.result.rows[0][4].toString().size(), 64);
    const QStringList partes = guardada().split('|');
    ASSERT_EQ(partes.size(), 58);
    EXPECT_EQ(partes[7], "PAGAVEL EM QUALQUER BANCO");
    EXPECT_EQ(partes[24], "10");
    EXPECT_EQ(partes[46], "0057");
    EXPECT_EQ(partes[53], "1001");
    EXPECT_TRUE(divergencias().isEmpty());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM NOVRA_FIN.HISTORICO_HOMOLOGACAO WHERE TIPO = 'B' AND SEQUENCIAL_TITULO_RECEBER = 501 "
                     "AND ID_ESPECIE_COBRANCA = 5 AND SEQUENCIAL_CONTA_CORRENTE = 10"),
              1);
    // The key follows the configuration while in homologation; each slip adds history.
    host("UPDATE NOVRA_FIN.BANCO SET LOCAL_PAGAMENTO = 'EM QUALQUER AGENCIA'");
    verificar();
    EXPECT_EQ(guardada().split('|')[7], "EM QUALQUER AGENCIA");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM NOVRA_FIN.HISTORICO_HOMOLOGACAO"), 2);
    // The key holds the observation whole, at the column's full width.
    const QString observacao(4000, 'o');
    host("UPDATE NOVRA_FIN.BANCO SET OBSERVACAO_BOLETO = :o", {{"o", observacao}});
    verificar();
    ASSERT_EQ(guardada().split('|').size(), 58);
    EXPECT_EQ(guardada().split('|')[42], observacao);
}

TEST_F(Homologacao, ApprovedKeyPassesAChangedValueIsRefusedByLabel)
{
    homologar();
    const QString chave = guardada();
    verificar();
    EXPECT_TRUE(divergencias().isEmpty());
    EXPECT_FALSE(ExisteDivergenciaHomologacao());
    EXPECT_EQ(guardada(), chave);  // homologated: the key stays fixed

    struct Caso {
        const char *muda;
        const char *desfaz;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"UPDATE NOVRA_FIN.BANCO SET LOCAL_PAGAMENTO = 'SO NO ITAU'", "UPDATE NOVRA_FIN.BANCO SET LOCAL_PAGAMENTO = 'PAGAVEL EM QUALQUER BANCO'",
         {"Local Pagamento=PAGAVEL EM QUALQUER BANCO>SO NO ITAU"}},
        {"UPDATE NOVRA_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_FIM = 5000", "UPDATE NOVRA_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_FIM = NULL",
         {"Fim Faixa=>5000"}},
        {"UPDATE NOVRA_FIN.AGENCIA SET CODIGO_AGENCIA = '0058'", "UPDATE NOVRA_FIN.AGENCIA SET CODIGO_AGENCIA = '0057'",
         {"Agencia Default=0057>0058"}},
        // Line breaks of the observation are not compared; a "|" in it changes the parts.
        {"UPDATE NOVRA_FIN.BANCO SET OBSERVACAO_BOLETO = 'a|b'", "UPDATE NOVRA_FIN.BANCO SET OBSERVACAO_BOLETO = NULL",
         {u("ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE=57>58")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.muda);
        host(QString::fromUtf8(c.muda));
        verificar();
        EXPECT_EQ(divergencias(), c.esperado);
        EXPECT_TRUE(ExisteDivergenciaHomologacao());
        host(QString::fromUtf8(c.desfaz));
    }
    EXPECT_EQ(dialogs->lastText(), u("Houve Alteração na quantidade de registro que compõem a chave de homologação!"));
    verificar();
    EXPECT_FALSE(ExisteDivergenciaHomologacao());

    // A row of version 2 is never compared: with a changed configuration, its mark made for
    // version 1 and its key cleared, the title still passes.
    host("UPDATE NOVRA_FIN.HOMOLOGACAO_BOLETO SET VERSAO_CHAVE_BOLETO = 2");
    host("UPDATE NOVRA_FIN.BANCO SET LOCAL_PAGAMENTO = 'SO NO ITAU'");
    verificar();
    EXPECT_FALSE(ExisteDivergenciaHomologacao());
    host("UPDATE NOVRA_FIN.HOMOLOGACAO_BOLETO SET CHAVE_BOLETO = NULL");
    verificar();
    EXPECT_FALSE(ExisteDivergenciaHomologacao());
}

TEST_F(Homologacao, AKeyWrittenWithoutTheSecretIsRefused)
{
    homologar();
    // Someone with write access aligns the approved key with a changed configuration.
    host("UPDATE NOVRA_FIN.BANCO SET LOCAL_PAGAMENTO = 'SO NO ITAU'");
    QStringList partes = guardada().split('|');
    partes[7] = "SO NO ITAU";
    host("UPDATE NOVRA_FIN.HOMOLOGACAO_BOLETO SET CHAVE_BOLETO = :c", {{"c", partes.join('|')}});
    verificar();
    EXPECT_EQ(divergencias(), QStringList{u("ASSINATURA DA CHAVE DE HOMOLOGAÇÃO INVÁLIDA=>")});
    // A mark made with another secret fails the same way.
    host("UPDATE NOVRA_FIN.HOMOLOGACAO_BOLETO SET ASSINATURA_CHAVE_BOLETO = :a",
         {{"a", QString::fromLatin1(QMessageAuthenticationCode::hash(partes.join('|').toUtf8(), "outro", QCryptographicHash::Sha256).toHex())}});
    verificar();
    EXPECT_EQ(divergencias().size(), 1);
    // A mark copied from another account does not pass either.
    const QString marca = AssinaChaveHomologacao(5, 11, "1", partes.join('|'));
    host("UPDATE NOVRA_FIN.HOMOLOGACAO_BOLETO SET ASSINATURA_CHAVE_BOLETO = :a", {{"a", marca}});
    verificar();
    EXPECT_EQ(divergencias().size(), 1);
    // With the installation's secret the same key passes.
    host("UPDATE NOVRA_FIN.HOMOLOGACAO_BOLETO SET ASSINATURA_CHAVE_BOLETO = :a", {{"a", AssinaChaveHomologacao(5, 10, "1", partes.join('|'))}});
    verificar();
    EXPECT_TRUE(divergencias().isEmpty());
}

TEST_F(Homologacao, AKeyWithoutItsMarkIsRefusedAndOnlyHomologationMarksItAgain)
{
    homologar();
    const QString chave = guardada();
    // The configuration changed and the approved key replaced by the old enciphered form of the
    // new key text, its mark cleared: refused, and the row left as it was found.
    host("UPDATE NOVRA_FIN.BANCO SET LOCAL_PAGAMENTO = 'SO NO ITAU'");
    QStringList partes = chave.split('|');
    partes[7] = "SO NO ITAU";
    const QString velha = CriptografaTexto("E", partes.join('|'), QString());
    host("UPDATE NOVRA_FIN.HOMOLOGACAO_BOLETO SET CHAVE_BOLETO = :c, ASSINATURA_CHAVE_BOLETO = NULL", {{"c", velha}});
    verificar();
    EXPECT_EQ(divergencias(), QStringList{u("ASSINATURA DA CHAVE DE HOMOLOGAÇÃO INVÁLIDA=>")});
    EXPECT_EQ(guardada(), velha);
    EXPECT_TRUE(hostScalar("SELECT ASSINATURA_CHAVE_BOLETO FROM NOVRA_FIN.HOMOLOGACAO_BOLETO").isNull());
    verificar();
    EXPECT_EQ(divergencias().size(), 1);
    // The plain key of the old configuration with its mark cleared: refused the same way.
    host("UPDATE NOVRA_FIN.BANCO SET LOCAL_PAGAMENTO = 'PAGAVEL EM QUALQUER BANCO'");
    host("UPDATE NOVRA_FIN.HOMOLOGACAO_BOLETO SET CHAVE_BOLETO = :c", {{"c", chave}});
    verificar();
    EXPECT_EQ(divergencias(), QStringList{u("ASSINATURA DA CHAVE DE HOMOLOGAÇÃO INVÁLIDA=>")});
    // Put back in homologation, the next slip stores the key with its mark; homologated again it passes.
    host("UPDATE NOVRA_FIN.HOMOLOGACAO_BOLETO SET HOMOLOGADO = 0");
    homologar();
    EXPECT_EQ(hostScalar("SELECT ASSINATURA_CHAVE_BOLETO FROM NOVRA_FIN.HOMOLOGACAO_BOLETO").toString(), AssinaChaveHomologacao(5, 10, "1", chave));
    verificar();
    EXPECT_TRUE(divergencias().isEmpty());
    // An empty approved key counts no parts.
    host("UPDATE NOVRA_FIN.HOMOLOGACAO_BOLETO SET CHAVE_BOLETO = NULL, ASSINATURA_CHAVE_BOLETO = NULL");
    verificar();
    EXPECT_EQ(divergencias(), QStringList{u("ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE=-1>57")});
}

TEST_F(Homologacao, ChecksOfTwoWorkstationsKeepTheirOwnRows)
{
    homologar();
    host("UPDATE NOVRA_FIN.BANCO SET LOCAL_PAGAMENTO = 'SO NO ITAU'");
    // Another workstation's check, running at the same time.
    host("INSERT INTO NOVRA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO (ID_VERIFICACAO, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, "
         "SEQUENCIAL_TITULO_RECEBER, CAMPO_ALTERADO) VALUES (-7, 10, 5, 504, 'Carteira')");
    verificar();
    EXPECT_EQ(divergencias().size(), 1);
    host("UPDATE NOVRA_FIN.BANCO SET LOCAL_PAGAMENTO = 'PAGAVEL EM QUALQUER BANCO'");
    verificar();
    EXPECT_FALSE(ExisteDivergenciaHomologacao());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM NOVRA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO WHERE ID_VERIFICACAO = -7"), 1);
    // This session's earlier rows are gone.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM NOVRA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO"), 1);
}

TEST_F(Homologacao, TheGenerationRunRefusesTheSlipAndShowsTheReport)
{
    homologar();
    host("UPDATE NOVRA_FIN.BANCO SET LOCAL_PAGAMENTO = 'SO NO ITAU'");
    int linhasRelatorio = -1;
    modal->expect([&](TForm *form) {
        auto *preview = qobject_cast<TF_Preview *>(form);
        if (preview && preview->ppViewer1->Report()) {
            TDataSet *d = preview->ppViewer1->Report()->DataSet;
            linhasRelatorio = d ? d->RecordCount() : -1;
        }
        return mrCancel;
    });
    auto f = servico();
    ASSERT_TRUE(f->GerarBoleto("M", "N", 0, QDate::currentDate(), "", false, false, false));
    EXPECT_TRUE(f->VDivergenciaHomologacao);
    EXPECT_EQ(modal->shown, QStringList{"TF_Preview"});
    EXPECT_EQ(linhasRelatorio, 1);
    bool recusa = false;
    for (const DialogRequest &d : dialogs->shown)
        recusa = recusa || d.text == u("Chave inválida! Não é possível gerar o boleto porque a parametrização homologada foi alterada!");
    EXPECT_TRUE(recusa);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER_BOLETO"), 0);
}
