// "&Resolver" of the EPEC list: each ticked note's NF-e data is rebuilt from its outgoing note
// before the resolve step; a note that cannot be rebuilt stops the run there.
#include "Tx2Fixture.h"
#include "edoc/U_eDocContingenciaEPEC.h"
#include "module/U_Erro.h"

namespace {

class RegeraNFe : public Tx2Fixture {
protected:
    static QString chave(int id) { return QStringLiteral("1726121122233300018155001%1400000017%2").arg(600 + id, 9, 10, QLatin1Char('0')).arg(id); }

    // An EPEC note of the outgoing note `id` whose sales items match its two NF-e items.
    void notaEpec(int id, const QString &origem = QStringLiteral("F"))
    {
        notaCompleta(id, 600 + id, chave(id), QStringLiteral("P"));
        host(QStringLiteral("UPDATE NOVRA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 4, ORIGEM = '%1', SEQUENCIAL_NOTA = %2, VALOR_PRODUTOS = 100 "
                            "WHERE ID_NOTA_FISCAL = %2")
                 .arg(origem)
                 .arg(id));
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET NOTA_SAIDA = %1, CODIGO_CLIENTE = 10, VALOR_TOTAL = 100 WHERE SEQUENCIAL_NOTA_SAIDA = %2")
                 .arg(600 + id)
                 .arg(id));
        host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) "
                            "VALUES (%1, %2, 1, 20, 20)")
                 .arg(id * 10 + 1)
                 .arg(id));
        host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) "
                            "VALUES (%1, %2, 2, 10, 10)")
                 .arg(id * 10 + 2)
                 .arg(id));
        ManagerEdocSimulator::Documento d;
        d.chave = chave(id);
        d.situacao = QStringLiteral("RECEBIDA");
        sim.guardaDocumento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), d);
    }

    void SetUp() override
    {
        Tx2Fixture::SetUp();
        host("INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (1, 1001, 'PICANHA BOVINA RESFRIADA')");
        host("INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (2, 1002, 'COSTELA BOVINA')");
        host("INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (3, 1003, 'CUPIM BOVINO')");
        host("INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, CIDADE, UF, ID_ENTIDADE, ENDERECO, NUMERO, BAIRRO, CEP, "
             "CODIGO_MUNICIPIO_IBGE, INSCRICAO_ESTADUAL, INDICADOR_IE, TIPO_PESSOA) VALUES (11, 'Casa de Carnes Nova Ltda', '98.765.432/0001-10', "
             "'Palmas', 'TO', 501, 'Rua 7', '70', 'Centro', '77001-000', '1721000', '29.000.222-3', 1, 'J')");
    }

    // The list over the connected workspace in the normal mode, opened.
    TF_eDocContingenciaEPEC *lista()
    {
        TF_eDoc *f = pronto();
        f->comboModo->setCurrentIndex(0);
        auto *l = CreateForm<TF_eDocContingenciaEPEC>(f, f);
        l->b_localizaClick(nullptr);
        return l;
    }

    QStringList tx2(int id)
    {
        TNFe n;
        n.id_nota = id;
        workspace()->gerarTX2NFe(n);
        return n.NFe;
    }

    int resolvidas()
    {
        int n = 0;
        for (const auto &c : sim.chamadas())
            n += c.operation.toLower() == QLatin1String("resolve");
        return n;
    }

    QString situacao(int id) { return hostScalar(QStringLiteral("SELECT SITUACAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(id)).toString(); }
};

TEST_F(RegeraNFe, ResolverRebuildsTheTickedNoteFromItsSalesNoteAndResolvesIt)
{
    notaEpec(1);
    notaEpec(2);
    // The sales notes changed after their EPEC registration: quantity, recipient and total.
    for (int id : {1, 2}) {
        host(QStringLiteral("UPDATE NOVRA_VEN.ITEM_SAIDA_PRODUTO SET QUANTIDADE = 25 WHERE ID_ITEM_SAIDA_PRODUTO = %1").arg(id * 10 + 1));
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 11, VALOR_TOTAL = 115 WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(id));
    }
    // What the sales note does not hold stays as it was.
    const QStringList antes = tx2(1);
    TF_eDocContingenciaEPEC *l = lista();
    ASSERT_EQ(l->Q_Nota->RecordCount(), 2);
    l->Q_Nota->Locate("ID_NOTA_FISCAL", 2);
    l->Q_Nota->Edit();
    l->Q_Nota->FieldByName("SEL")->SetAsInteger(0);
    l->Q_Nota->Post();
    l->b_Resolver->click();
    EXPECT_TRUE(dialogs->shown.empty()) << textos().join("\n").toStdString();
    EXPECT_TRUE(l->b_Resolver->isEnabled());
    EXPECT_EQ(l->RichProgresso->Lines().last(), "Processo Concluído");
    // The ticked note was handed to the resolve step and is authorised; the other was left alone.
    EXPECT_EQ(resolvidas(), 1);
    EXPECT_EQ(situacao(1), "A");
    EXPECT_EQ(situacao(2), "P");

    const QStringList depois = tx2(1);
    for (const char *linha : {"XNOME_E04=Casa de Carnes Nova Ltda", "VNF_W16=115.00", "QCOM_I10=25.0000", "VPROD_I11=75.00", "VBC_N15=75.00",
                              "VICMS_N17=9.00", "VPROD_W07=115.00", "VBC_W03=115.00", "VICMS_W04=13.80", "QCOM_I10=10.0000", "ESP_X28=CAIXA"})
        EXPECT_TRUE(depois.contains(QString::fromLatin1(linha))) << linha;
    EXPECT_FALSE(depois.contains("XNOME_E04=Açougue Boi Gordo Ltda"));
    // Fiscal classification, import declaration, volumes and references survive.
    for (const QString &prefixo : {QStringLiteral("NCM_I05="), QStringLiteral("CFOP_I08="), QStringLiteral("NDI_I19="), QStringLiteral("REFNFE_BA02="),
                                   QStringLiteral("NATOP_B04="), QStringLiteral("PESOB_X32=")}) {
        QStringList a, d;
        for (const QString &x : antes)
            if (x.startsWith(prefixo))
                a << x;
        for (const QString &x : depois)
            if (x.startsWith(prefixo))
                d << x;
        EXPECT_FALSE(a.isEmpty()) << prefixo.toStdString();
        EXPECT_EQ(a, d) << prefixo.toStdString();
    }
    // The unticked note keeps its old data.
    EXPECT_EQ(hostScalar("SELECT VALOR_TOTAL FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 2").toDouble(), 100);
    EXPECT_EQ(hostScalar("SELECT ID_ITEM_SAIDA_PRODUTO FROM NOVRA_NFE.ITEM_NOTA WHERE ID_ITEM_NOTA = 11").toInt(), 11);
    delete l;
}

TEST_F(RegeraNFe, ANoteThatCannotBeRebuiltStopsTheRunThere)
{
    const struct {
        const char *caso;
        const char *origem;
        bool itemNovo;
        const char *mensagem;
    } casos[] = {
        {"origin without tables here", "ES", false, "Não é possível gerar a NF-e de origem \"ES\""},
        {"sales item without NF-e item", "F", true, "da nota de saída não tem item na NF-e"},
    };
    int antes = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case on notes of its own; the previous case's notes leave the list.
        const int a = ++antes * 2 - 1, b = a + 1;
        host(QStringLiteral("UPDATE NOVRA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL < %1").arg(a));
        notaEpec(a);
        notaEpec(b, QString::fromLatin1(c.origem));
        for (int id : {a, b})
            host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 130 WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(id));
        if (c.itemNovo)
            host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE) "
                                "VALUES (%1, %2, 3, 5)")
                     .arg(b * 10 + 3)
                     .arg(b));
        TF_eDocContingenciaEPEC *l = lista();
        QString erro;
        modal->expect([&](TForm *form) {
            auto *e = qobject_cast<TF_Erro *>(form);
            erro = e ? e->Memo1->Text() : QStringLiteral("(%1)").arg(QString::fromLatin1(form->metaObject()->className()));
            return mrOk;
        });
        l->b_Resolver->click();
        // The error reaches the global handler with its message; the buttons come back.
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
        EXPECT_TRUE(l->b_Resolver->isEnabled());
        EXPECT_FALSE(l->vEnviandoSefaz);
        // The note before stays rebuilt; the failing one is as it was; nothing was resolved.
        EXPECT_EQ(hostScalar(QStringLiteral("SELECT VALOR_TOTAL FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(a)).toDouble(), 130);
        EXPECT_EQ(hostScalar(QStringLiteral("SELECT VALOR_TOTAL FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(b)).toDouble(), 100);
        EXPECT_EQ(resolvidas(), 0);
        EXPECT_EQ(situacao(a), "P");
        EXPECT_EQ(situacao(b), "P");
        delete l;
    }
}

// An authorised note is the service's record: the routine refuses to rewrite it.
TEST_F(RegeraNFe, AnAuthorisedNoteIsNotRebuilt)
{
    notaEpec(1);
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 1");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 130 WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    EXPECT_THROW(host("BEGIN novra_nfe.pkg_nota_fiscal.gerar_nfe(1, 'F', 1); END;"), std::exception);
    EXPECT_THROW(host("BEGIN novra_nfe.pkg_item_nota.gerar_item_nfe(11, 'F', 1); END;"), std::exception);
    EXPECT_EQ(hostScalar("SELECT VALOR_TOTAL FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1").toDouble(), 100);
}

}  // namespace
