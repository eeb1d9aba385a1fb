// The slip e-mail: queued once per slip with its PDF and the template's variables, the
// financial addresses of the customer's entity, and the titles that cannot be sent.
#include "GeracaoFixture.h"
#include "edoc/U_eDoc.h"

using boletoteste::u;

TEST_F(GeracaoBoleto, SlipEmailQueuedOncePerSlipWithPdfAndVariables)
{
    chave(9, 7001);
    auto f = servico();
    f->Faturamento = 1;
    ASSERT_TRUE(f->GerenciarGeracaoBoleto(opEnviar, true, false));
    ASSERT_EQ(contar("SELECT COUNT(*) FROM NOVRA.NOTIFICACAO"), 2);
    for (int t : {502, 504}) {
        SCOPED_TRACE(t);
        const auto r = host(QString("SELECT ID_NOTIFICACAO, TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, TABELA, CODIGO_EMPRESA, "
                                    "ID_PROCESSO_NOTIFICACAO FROM NOVRA.NOTIFICACAO WHERE CHAVE = '%1'").arg(t));
        ASSERT_EQ(r.result.rows.size(), 1u);
        const auto &n = r.result.rows[0];
        EXPECT_EQ(n[1].toString(), "E");
        EXPECT_EQ(n[2].toString(), "financeiro@matriz.com.br");
        // Only the financial group, in the order the entity has them, no blanks.
        EXPECT_EQ(n[3].toString(), "contas@saojorge.com.br;pagar@saojorge.com.br;dono@saojorge.com.br");
        EXPECT_EQ(n[4].toString(), "Boleto da NF 4711 - Frigorifico Matriz SA");
        const QString vencimento = t == 502 ? "10/06/2030" : "10/07/2030";
        const QString anexo = hostScalar(QString("SELECT NOME_ARQUIVO FROM NOVRA.NOTIFICACAO_ANEXO WHERE ID_NOTIFICACAO = %1").arg(n[0].toInt())).toString();
        EXPECT_EQ(n[5].toString(), "Prezado Acougue Sao Jorge (98.765.432/0001-10), vence em " + vencimento + ". Anexo: " + anexo + ".[]");
        EXPECT_EQ(n[6].toString(), "NOVRA_FIN.TITULO_RECEBER");
        EXPECT_EQ(n[7].toInt(), 1);
        EXPECT_EQ(n[8].toInt(), 1);
        EXPECT_TRUE(anexo.startsWith("Tit"));
        EXPECT_EQ(hostScalar(QString("SELECT ANEXO FROM NOVRA.NOTIFICACAO_ANEXO WHERE ID_NOTIFICACAO = %1").arg(n[0].toInt())).toByteArray(),
                  pdfGuardado(t));
    }

    // A title without invoice and without stored slip: no attachment, no invoice number.
    EXPECT_TRUE(f->GerarNotificacaoEnvioBoleto(501, true));
    const auto r = host("SELECT ID_NOTIFICACAO, ASSUNTO, MENSAGEM FROM NOVRA.NOTIFICACAO WHERE CHAVE = '501'");
    ASSERT_EQ(r.result.rows.size(), 1u);
    EXPECT_EQ(r.result.rows[0][1].toString(), "Boleto da NF  - Frigorifico Matriz SA");
    EXPECT_TRUE(r.result.rows[0][2].toString().contains("Anexo: <LISTA_ANEXO>."));
    EXPECT_EQ(contar(QString("SELECT COUNT(*) FROM NOVRA.NOTIFICACAO_ANEXO WHERE ID_NOTIFICACAO = %1").arg(r.result.rows[0][0].toInt())), 0);

    // Nothing to do: not asked to send, or the company does not send slip e-mails.
    EXPECT_TRUE(f->GerarNotificacaoEnvioBoleto(502, false));
    host("UPDATE NOVRA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 0");
    EXPECT_TRUE(f->GerarNotificacaoEnvioBoleto(502, true));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM NOVRA.NOTIFICACAO"), 3);
}

TEST_F(GeracaoBoleto, EveryTitleWithoutAddressFailsAndIsReportedLaterTitlesStillQueued)
{
    // Titles 502 and 504 belong to a customer without financial e-mail; 506 to one with.
    host("INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, ID_ENTIDADE) VALUES (91, 'Mercado Bom Preco', '11.111.111/0001-11', 901)");
    host("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (901, 'Mercado Bom Preco')");
    host("INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL VALUES (9, 901, 'FI', 'caixa@bompreco.com.br')");
    host("DELETE FROM NOVRA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 900 AND TIPO_MAIL = 'FI'");
    titulo(506, "4711/3", "2030-08-10", 300, true, 91);
    chave(9, 7001);

    // In a run of the document workspace each such title is logged and fails.
    F_eDoc = CreateForm<TF_eDoc>();
    std::unique_ptr<TF_eDoc> edoc(F_eDoc);
    auto f = servico();
    f->Faturamento = 1;
    EXPECT_FALSE(f->GerenciarGeracaoBoleto(opEnviar, true, false));
    const QString log = F_eDoc->RichProgresso->Lines().join(QLatin1Char('\n'));
    EXPECT_EQ(log.count(u("É necessário informar o email do destinatário(Grupo Financeiro dos emails da Entidade) para a NFe 4711 série 1")), 2);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM NOVRA.NOTIFICACAO"), 1);
    EXPECT_EQ(hostScalar("SELECT DESTINATARIO FROM NOVRA.NOTIFICACAO WHERE CHAVE = '506'").toString(), "caixa@bompreco.com.br");

    // A missing sender is named first.
    host("UPDATE NOVRA.PROCESSO_NOTIFICACAO SET REMETENTE_DEFAULT = NULL");
    EXPECT_FALSE(f->GerarNotificacaoEnvioBoleto(502, true));
    EXPECT_TRUE(F_eDoc->RichProgresso->Lines().join(QLatin1Char('\n')).endsWith(
        u("É necessário informar o email do remetente(Processo Notificação 1) para a NFe 4711 série 1\n"
          "É necessário informar o email do destinatário(Grupo Financeiro dos emails da Entidade) para a NFe 4711 série 1")));

    // Without the workspace (the receivable slip dialog): False, and no message of this unit.
    edoc.reset();
    const size_t caixas = dialogs->shown.size();
    EXPECT_FALSE(f->GerarNotificacaoEnvioBoleto(504, true));
    EXPECT_EQ(dialogs->shown.size(), caixas);
}
