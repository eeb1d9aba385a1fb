// The order header held by the order list: numbering and defaults of a new order, the numbering
// occurrence, the reminders, the delivery-date limit after a post, the reserved invoice number.
#include "PedidoFixture.h"

#include "db/DatabaseError.h"

namespace {

class CabecalhoPedido : public PedidoFixture {
protected:
    // The list's main query open on no order, ready for a new row.
    TQuery *novo()
    {
        TQuery *q = abreLista();
        q->Insert();
        return q;
    }
    int contagem(const QString &sql) { return hostScalar(sql).toInt(); }
};

TEST_F(CabecalhoPedido, NewOrderIsNumberedAndDefaulted)
{
    TQuery *q = novo();
    const int numero = q->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger();
    EXPECT_GT(numero, 0);
    EXPECT_EQ(q->FieldByName("NUMERO_PEDIDO")->AsString(), QString::number(numero));
    EXPECT_EQ(q->FieldByName("CODIGO_EMPRESA")->AsInteger(), 1);
    EXPECT_EQ(q->FieldByName("USUARIO_DIGITACAO")->AsString(), "FATURISTA");
    EXPECT_EQ(q->FieldByName("SEQUENCIAL_REGIAO_VENDA")->AsInteger(), 0);
    const QDate hoje = QDate::currentDate();
    EXPECT_EQ(q->FieldByName("DATA_EMISSAO")->AsDateTime().date(), hoje);
    EXPECT_EQ(q->FieldByName("DATA_CHEGADA")->AsDateTime().date(), hoje);
    const std::pair<const char *, const char *> textos[] = {
        {"MERCADO", "I"}, {"SITUACAO", "A"}, {"TIPO_FRETE", "C"}, {"SITUACAO_PED", "Incompleto"}, {"REGIAO_VENDA", "-"},
        {"PERCENTUAL_FATURAMENTO", "0"}, {"DESCRICAO_CARTAO_SITUACAO", "Aguardando geração do link."}, {"CODIGO_MODALIDADE_FRETE", "1"}};
    for (const auto &[c, v] : textos)
        EXPECT_EQ(q->FieldByName(c)->AsString(), QString::fromUtf8(v)) << c;
    for (const char *c : {"DESCONTO_PROMOCIONAL", "DESCONTO_ESPECIAL", "DESCONTO_DUPLICATA", "PEDIDO_PLATAFORMA", "VALOR_FRETE",
                          "DISTRIBUICAO_REDE", "FECHADO", "COBRAR_FRETE_VENDA", "REENTREGA", "ORDEM_CARREGAMENTO"}) {
        EXPECT_FALSE(q->FieldByName(c)->IsNull()) << c;
        EXPECT_EQ(q->FieldByName(c)->AsInteger(), 0) << c;
    }
    // The next order takes the sequence's next number; no occurrence without the numbering control.
    q->Cancel();
    q->Insert();
    EXPECT_EQ(q->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), numero + 1);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM NOVRA_VEN.OCORRENCIA_PEDIDO"), 0);
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST_F(CabecalhoPedido, IssueDateIsTheLaterOfTodayAndTheListsStartDate)
{
    const QDate hoje = QDate::currentDate();
    for (const auto &[inicio, emissao] : {std::pair{hoje.addDays(1), hoje.addDays(1)}, std::pair{hoje, hoje}, std::pair{hoje.addDays(-5), hoje}}) {
        lista()->Data->SetDate(inicio);
        TQuery *q = novo();
        EXPECT_EQ(q->FieldByName("DATA_EMISSAO")->AsDateTime().date(), emissao) << qPrintable(inicio.toString());
        q->Cancel();
    }
}

TEST_F(CabecalhoPedido, ConfiguredSequenceAndTheOccurrenceRow)
{
    host("CREATE SEQUENCE NOVRA_VEN.SQ_PEDIDO_EMPRESA1 START WITH 7000 INCREMENT BY 1");
    host("UPDATE NOVRA_VEN.PARAMETROS SET SQ_PEDIDO = 'NOVRA_VEN.SQ_PEDIDO_EMPRESA1'");
    lista()->v_controla_numeracao_pedido = 1;
    TQuery *q = novo();
    EXPECT_EQ(q->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), 7000);
    EXPECT_EQ(q->FieldByName("NUMERO_PEDIDO")->AsString(), "7000");
    // The occurrence is written at once, and stays when the new order is abandoned.
    q->Cancel();
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM NOVRA_VEN.OCORRENCIA_PEDIDO WHERE SEQUENCIAL_PEDIDO = 7000 AND CODIGO_EMPRESA = 1 "
                       "AND STATUS_PEDIDO = 0 AND STATUS_FATURAMENTO = 0 AND USUARIO_ULT_ALT_PEDIDO = 'FATURISTA' "
                       "AND DATA_PEDIDO IS NOT NULL AND DATA_ULT_ALTERACAO IS NOT NULL"),
              1);
}

TEST_F(CabecalhoPedido, ASequenceNameThatIsNotAPlainNameNeverReachesTheDatabase)
{
    pedido(1);
    // Each name fits SQ_PEDIDO (61 characters), as a server that keeps the column's width needs.
    for (const char *nome : {"NOVRA_VEN.SQ_INEXISTENTE", "SQ_PEDIDO.NEXTVAL FROM DUAL; DELETE FROM NOVRA_VEN.PEDIDO --",
                             "(SELECT 1)", "A.B.C"}) {
        host("UPDATE NOVRA_VEN.PARAMETROS SET SQ_PEDIDO = :n", {{"n", QString::fromLatin1(nome)}});
        TQuery *q = abreLista();
        try {
            q->Insert();
            ADD_FAILURE() << nome;
        } catch (const std::exception &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Sequence ") + QString::fromLatin1(nome) + QStringLiteral(" não existe!"));
        }
        if (q->State() == TDataSetState::dsInsert)
            q->Cancel();
    }
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO"), 1);
}

TEST_F(CabecalhoPedido, RemindersOfOlderOpenOrdersOfTheUsersAgent)
{
    host("UPDATE NOVRA_RH.FUNCIONARIO SET ID_ENTIDADE = 200");  // the user is agent 20
    host("UPDATE NOVRA_VEN.PARAMETROS SET EMITIR_ALERTA_PEDIDO_PENDENTE = 1, EMITIR_ALERT_PEDIDO_DT_FUTURA = 1, "
         "DIAS_CANCELAMENTO_PEDIDO = 5");
    pedido(601, {{"DATA_EMISSAO", "SQL:TRUNC(SYSDATE) - 3"}, {"DATA_CRIACAO", "SQL:TRUNC(SYSDATE) - 3"},
                 {"DATA_ENTREGA", "SQL:TRUNC(SYSDATE) + 1"}});
    lista()->AbreParametros();
    novo()->Cancel();
    const QString pendentes = QStringLiteral("Atenção! Existem pedidos pendentes digitados em dias anteriores, verifique para atualizar as infromações.");
    const QString futura = QStringLiteral(
        "Atenção! Existem pedidos digitados em dias anteriores com data entrega futura, verifique os pedidos para evitar futuros problemas!");
    EXPECT_EQ(textos(), (QStringList{pendentes, futura}));

    // With automatic cancellation the days left are told: delivery + 5 - today = 3 (an agent's own
    // exception overrides the company's days).
    dialogs->shown.clear();
    host("UPDATE NOVRA_VEN.PARAMETROS SET CANCELAR_AUT_PEDIDOS = 1");
    lista()->AbreParametros();
    novo()->Cancel();
    EXPECT_EQ(textos().value(0), pendentes + QStringLiteral(" Não havendo atualizações o pedido será cancelado em 6 dias!"));
    dialogs->shown.clear();
    host("INSERT INTO NOVRA_VEN.PARAMETROS_EXCECAO_AGENTE_CAN (CODIGO_EMPRESA, CODIGO_REPRESENTANTE, DIAS_CANCELAMENTO) VALUES (1, 20, 1)");
    novo()->Cancel();
    EXPECT_EQ(textos().value(0), pendentes + QStringLiteral(" Não havendo atualizações o pedido será cancelado em 2 dias!"));

    // Orders on a load list or of another agent remind nothing.
    dialogs->shown.clear();
    host("UPDATE NOVRA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 900");
    novo()->Cancel();
    EXPECT_TRUE(textos().isEmpty());
}

TEST_F(CabecalhoPedido, DeliveryDateLimitAfterThePost)
{
    F_DigitacaoPedidoDetalhe = CreateForm<TF_DigitacaoPedidoDetalhe>();
    host("UPDATE NOVRA_VEN.PARAMETROS SET DIAS_MAXIMO_ENTREGA = 3");
    // An empty header: only the check after the post is looked at here, not the save validation.
    lista()->validarGravacaoPedido = false;
    // A Saturday issue date: three working days end on Wednesday, or Thursday over a holiday.
    QDate sabado = QDate::currentDate().addDays(1);
    while (sabado.dayOfWeek() != 6)
        sabado = sabado.addDays(1);
    const QString erroCorridos = QStringLiteral("Data de Entrega ultrapassou o limite permitido de 3 dias! Verificar o Parametro "
                                                "\"Dias Máximo Entrega\" nos cadastro de Parametro Comercial!");
    const QString erroUteis = QStringLiteral("Data de Entrega ultrapassou o limite permitido de 3 dias úteis! Verificar o Parametro "
                                             "\"Dias Máximo Entrega\" nos cadastro de Parametro Comercial!");
    auto posta = [this, sabado](int diasEntrega, bool marcado) {
        dialogs->shown.clear();
        F_DigitacaoPedidoDetalhe->CheckBox1->setChecked(marcado);
        lista()->Data->SetDate(sabado);
        TQuery *q = novo();
        q->FieldByName("DATA_ENTREGA")->SetAsDate(sabado.addDays(diasEntrega));
        bool abortou = false;
        try {
            q->Post();
        } catch (const EAbort &) {
            abortou = true;
        }
        // The post reached the cache either way; the row is dropped for the next case.
        q->CancelUpdates();
        return abortou;
    };
    EXPECT_FALSE(posta(3, true));
    EXPECT_TRUE(posta(4, true));
    EXPECT_EQ(textos(), QStringList{erroCorridos});
    EXPECT_FALSE(F_DigitacaoPedidoDetalhe->DBEdit5->isEnabled());
    EXPECT_FALSE(F_DigitacaoPedidoDetalhe->b_tabela_preco->isEnabled());
    EXPECT_TRUE(posta(-1, true));  // before the issue date
    EXPECT_FALSE(posta(30, false));
    EXPECT_TRUE(textos().isEmpty());

    host("UPDATE NOVRA_VEN.PARAMETROS SET TIPO_DIAS_MAXIMO_ENTREGA = 'U'");
    lista()->AbreParametros();
    EXPECT_FALSE(posta(4, true));  // Wednesday
    EXPECT_TRUE(posta(5, true));
    EXPECT_EQ(textos(), QStringList{erroUteis});
    host("INSERT INTO NOVRA_FIN.FERIADO (DATA, DESCRICAO) VALUES (:d, 'Feriado')", {{"d", QDateTime(sabado.addDays(3), QTime(0, 0))}});
    EXPECT_FALSE(posta(5, true));  // Thursday, the Tuesday being a holiday
    EXPECT_TRUE(posta(6, true));
}

TEST_F(CabecalhoPedido, ReservedInvoiceNumber)
{
    host("INSERT INTO NOVRA_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL, SEQUENCIAL_PEDIDO) "
         "VALUES (900, '1', 1500, 1500, 77)");
    pedido(701);
    TQuery *q = abreLista();
    q->Edit();
    q->FieldByName("SERIE_RESERVADO_NOTA")->SetAsString("1");
    q->FieldByName("NUMERO_RESERVADO_NOTA")->SetAsInteger(1500);
    // Held by another order, even without a reason text.
    EXPECT_THROW(lista()->geraRegistroNumeroReservado(), EAbort);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Numeração de Nota Fiscal Reservada não permitida! ! Verifique!")});
    // Another series is free: recorded as a one-number range of this order.
    q->FieldByName("SERIE_RESERVADO_NOTA")->SetAsString("2");
    lista()->geraRegistroNumeroReservado();
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM NOVRA_MAT.INUTILIZACAO_NFE WHERE SEQUENCIAL_PEDIDO = 701 AND SERIE = '2' AND NUMERO_INICIAL = 1500 "
                       "AND NUMERO_FINAL = 1500 AND CODIGO_EMPRESA = 1 AND USUARIO_CRIACAO = 'FATURISTA' "
                       "AND MOTIVO = 'Numeração Reservada para o Pedido 701'"),
              1);
    // A new number replaces the order's own reservation; none leaves none.
    q->FieldByName("NUMERO_RESERVADO_NOTA")->SetAsInteger(1501);
    lista()->geraRegistroNumeroReservado();
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM NOVRA_MAT.INUTILIZACAO_NFE WHERE SEQUENCIAL_PEDIDO = 701"), 1);
    q->FieldByName("NUMERO_RESERVADO_NOTA")->SetAsInteger(0);
    lista()->geraRegistroNumeroReservado();
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM NOVRA_MAT.INUTILIZACAO_NFE WHERE SEQUENCIAL_PEDIDO = 701"), 0);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM NOVRA_MAT.INUTILIZACAO_NFE"), 1);
    q->Cancel();
}

}  // namespace
