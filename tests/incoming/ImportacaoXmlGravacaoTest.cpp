// The import form's save ("&Importar") on received NF-e loaded as the intake loads them: each
// stop with its message (raised as it stands before the transaction, wrapped after), the header
// and item rows against values worked out by hand, what a save teaches the next import, the
// payables in due-date order, the XML stored whole, and a failure leaving every table as it was,
// a caller's open transaction included.
#include "ChaveAcessoCasos.h"
#include "ModuleFixture.h"
#include "NotaEntradaFixture.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"

#include "db/DatabaseError.h"
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/U_NOVRA.h"

#include "Teclado.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QFile>
#include <QPointer>
#include <map>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using Form = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

struct Item {
    QString cProd = QStringLiteral("000123");
    QString qCom = QStringLiteral("10.0000");
    QString vProd = QStringLiteral("100.00");
    QString vBC = QStringLiteral("100.00");
    QString vICMS = QStringLiteral("18.00");
};

// A received NF-e 4.00 of supplier 10 (12.345.678/0001-95) to company 1, issued 15/03/2024.
QString nfe(const std::vector<Item> &itens, const QString &vNF, const QString &numero = QStringLiteral("1234"))
{
    QString det;
    int n = 0;
    for (const Item &i : itens)
        det += QStringLiteral("<det nItem=\"%1\"><prod><cProd>%2</cProd><xProd>ITEM %1</xProd><CFOP>5101</CFOP><uCom>KG</uCom><qCom>%3</qCom>"
                              "<vUnCom>10.0000000000</vUnCom><vProd>%4</vProd></prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST>"
                              "<vBC>%5</vBC><pICMS>18.00</pICMS><vICMS>%6</vICMS></ICMS00></ICMS><PIS><PISNT><CST>06</CST></PISNT></PIS>"
                              "<COFINS><COFINSNT><CST>06</CST></COFINSNT></COFINS></imposto></det>")
                   .arg(++n)
                   .arg(i.cProd, i.qCom, i.vProd, i.vBC, i.vICMS);
    const QString id = QStringLiteral("NFe3524011234567800019555001") + numero.rightJustified(9, QLatin1Char('0')) + QStringLiteral("1123456780");
    return chaves::comDigitoNoId(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                       "<NFe><infNFe Id=\"") + id + QStringLiteral("\" versao=\"4.00\"><ide><mod>55</mod><serie>1</serie><nNF>") + numero
        + QStringLiteral("</nNF><dhEmi>2024-03-15T10:30:00-03:00</dhEmi></ide><emit><CNPJ>12345678000195</CNPJ><xNome>FRIGORIFICO MODELO</xNome></emit>"
                         "<dest><CNPJ>98765432000110</CNPJ></dest>")
        + det + QStringLiteral("<total><ICMSTot><vProd>") + vNF + QStringLiteral("</vProd><vNF>") + vNF
        + QStringLiteral("</vNF></ICMSTot></total><transp><modFrete>9</modFrete></transp></infNFe></NFe></nfeProc>"));
}

class ImportacaoXmlGravacao : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF) VALUES (1, 'Novra Alimentos', '98.765.432/0001-10', 'SP')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (100, 'Frigorifico Modelo', '12.345.678/0001-95', 'SP', 1)",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC, UF) VALUES (10, 'Frigorifico Modelo', 100, '12.345.678/0001-95', 'SP')",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, DEVOLUCAO, NOTA_COMPLEMENTO) VALUES (1, 'Compra', 0, 0)",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('DE', 1101, 'Compra para industrialização', 'E')",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, CODIGO_TIPO_REDUCAO) VALUES ('090', 'Outras', 1, 0)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('49', 'E', 'Outras', 3)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('70', 'E', 'Sem crédito', 2)",
                 "INSERT INTO NOVRA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'Quilograma')",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'Central')",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, SITUACAO, CODIGO_UNIDADE_MEDIDA, APLICACAO_DIRETA, CODIGO_ALMOXARIFADO) "
                 "VALUES (500, 500, 'Sal grosso', 'D', 'KG', 0, 1)",
                 "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (1, 500)",
                 "INSERT INTO NOVRA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR) VALUES (500, 'KG', 1)",
                 "INSERT INTO NOVRA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR) "
                 "VALUES (900, 10, 500, '000123')",
                 "INSERT INTO NOVRA_MAT.DEPARA_NATUREZA_OPERACAO VALUES (901, 1, '5101', '1101')",
                 "INSERT INTO NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA VALUES (901, 1, '000', '090')",
                 "INSERT INTO NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI VALUES (901, 1, '049', '49')",
                 "INSERT INTO NOVRA_MAT.DEPARA_ST_PIS_COFINS VALUES (901, 1, '06', '70')",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('DE', 1102, 'Revenda', 'E')",
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_EMPRESA, DESCRICAO) VALUES (3101, '3101', 1, 'Fretes')",
                 "INSERT INTO NOVRA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO) VALUES (55, '55', 'NF-e')",
             })
            host(QString::fromUtf8(sql));
        if (hostScalar("SELECT COUNT(*) FROM NOVRA.CONFIG_NOVRA").toInt() == 0)
            host("INSERT INTO NOVRA.CONFIG_NOVRA (ATIVA_LOG_AUDITORIA) VALUES (0)");
        ImportacaoAutomatica = false;
        NotaImportadaXML = false;
    }
    void TearDown() override
    {
        for (QPointer<Form> &f : forms)
            delete f.data();
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr;
        ImportacaoAutomatica = false;
        NotaImportadaXML = false;
        TipoDocumento.clear();
        ModuleFixture::TearDown();
    }

    // Loaded as the intake does it, the dates typed and the category confirmed; the closing and
    // the detail stand-ins record the note.
    Form *carrega(const QString &xml, const QString &entrada = QStringLiteral("15/03/2024"), const QString &especie = QStringLiteral("NFE"),
                  QString *erroCategoria = nullptr)
    {
        Form *f = CreateForm<Form>();
        forms.push_back(f);
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = f;
        f->CarregaTextoXML(xml);
        f->ExecutaWS(especie);
        f->CodigoEmpresa = 1;
        f->UfEmpresa = QStringLiteral("SP");
        f->nEspecie = especie;
        f->HabilitaDesabilitaImpostoEntradaAutomatico();
        f->CarregaDadosNotaFiscal();
        f->edt_Data->setText(entrada);
        if (especie == QLatin1String("NFE"))
            f->edt_DataEmi->setText(QStringLiteral("15/03/2024"));
        f->edt_CategoriaEntrada->setText(QStringLiteral("1"));
        if (erroCategoria) {
            *erroCategoria = ErroDoPasso([f] { f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada); });
            if (f->RxMemoryData->State() != TDataSetState::dsBrowse)
                f->RxMemoryData->Cancel();  // what the grid's Esc does after the message
        } else {
            f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
        }
        f->OnFechaNotaImportada = [this](double s) { fechadas.push_back(s); };
        f->OnAbreNotaImportada = [this](double s) { abertas.push_back(s); };
        return f;
    }
    QString grava(Form *f)
    {
        return ErroDoPasso([f] { f->B_GravaClick(f->B_Grava); });
    }
    // Every row the save may write, as text (the sequences aside).
    QString dump()
    {
        QString t;
        for (const char *s : {
                 "SELECT COUNT(*) || ':' || NVL(SUM(VALOR_TOTAL), 0) FROM NOVRA_MAT.NOTA_ENTRADA",
                 "SELECT COUNT(*) || ':' || NVL(SUM(QUANTIDADE), 0) FROM NOVRA_MAT.ITEM_ENTRADA",
                 "SELECT CODIGO_MATERIAL || ':' || CODIGO_MATERIAL_FORNECEDOR FROM NOVRA_MAT.MATERIAL_FORNECEDOR ORDER BY 1",
                 "SELECT CODIGO_MATERIAL || ':' || UNIDADE_MEDIDA_CONVERSAO || ':' || FATOR FROM NOVRA_MAT.CONVERSAO_UNIDADE ORDER BY 1",
                 "SELECT CODIGO_NATUREZA_OPERACAO_DE || ':' || CODIGO_NATUREZA_OPERACAO_PARA FROM NOVRA_MAT.DEPARA_NATUREZA_OPERACAO ORDER BY 1",
                 "SELECT CODIGO_ST_DE || ':' || CODIGO_ST_PARA FROM NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA ORDER BY 1",
                 "SELECT CODIGO_SITUACAO_IPI_DE || ':' || CODIGO_SITUACAO_IPI_PARA FROM NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI ORDER BY 1",
                 "SELECT CODIGO_ST_PIS_COFINS_DE || ':' || CODIGO_ST_PIS_COFINS_PARA FROM NOVRA_MAT.DEPARA_ST_PIS_COFINS ORDER BY 1",
                 "SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR",
                 "SELECT COUNT(*) FROM NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA",
             }) {
            for (const auto &row : host(QString::fromUtf8(s)).result.rows)
                t += row.front().toString() + QLatin1Char('\n');
            t += QStringLiteral("--\n");
        }
        return t;
    }
    static void titulo(Form *f, double fornecedor, double valor, const QDate &vencimento)
    {
        TDataSet *t = f->RxMTitulos;
        t->Append();
        t->FieldByName(QStringLiteral("Fornecedor"))->SetAsFloat(fornecedor);
        t->FieldByName(QStringLiteral("Valor"))->SetAsFloat(valor);
        t->FieldByName(QStringLiteral("DataVencimento"))->SetAsDateTime(QDateTime(vencimento, QTime(0, 0)));
        t->FieldByName(QStringLiteral("Aprovado"))->SetAsInteger(0);
        t->Post();
    }
    static void limpaTitulos(Form *f)
    {
        while (!f->RxMTitulos->IsEmpty()) {
            f->RxMTitulos->First();
            f->RxMTitulos->Delete();
        }
    }
    // A note of 100.00 paid by a title of 70.00 and the supplier's open advance 60 of 30.00,
    // approved.
    Form *comAdiantamentoAprovado()
    {
        host("INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, ORIGEM, VALOR, SITUACAO_APROVACAO) "
             "VALUES (60, 1, 10, 'AD-60', 'A', 30, 'P')");
        dialogs->expect(IDNO);  // the load's offer of the open advance: added below by hand
        Form *f = carrega(nfe({Item()}, QStringLiteral("100.00")));
        limpaTitulos(f);
        titulo(f, 10, 70, QDate(2024, 4, 10));
        TDataSet *t = f->RxMTitulos;
        t->Append();
        t->FieldByName(QStringLiteral("Fornecedor"))->SetAsFloat(10);
        t->FieldByName(QStringLiteral("Valor"))->SetAsFloat(30);
        t->FieldByName(QStringLiteral("DataVencimento"))->SetAsDateTime(QDateTime(QDate(2024, 4, 5), QTime(0, 0)));
        t->FieldByName(QStringLiteral("Aprovado"))->SetAsInteger(1);
        t->FieldByName(QStringLiteral("Adiantamento"))->SetAsInteger(1);
        t->FieldByName(QStringLiteral("SequencialTitulo"))->SetAsFloat(60);
        t->Post();
        t->First();
        return f;
    }
    std::vector<QPointer<Form>> forms;
    std::vector<double> fechadas, abertas;
};

const QString kErro = QStringLiteral("Erro ao importar nota 1234 - ");

// A grid cell set as the clerk's edit leaves it, without the field's own rules.
void poe(TDataSet *d, const char *nome, const QVariant &valor)
{
    TField *f = d->FieldByName(QString::fromLatin1(nome));
    const auto validacao = f->OnValidate;
    const auto mudanca = f->OnChange;
    f->OnValidate = nullptr;
    f->OnChange = nullptr;
    if (d->State() == TDataSetState::dsBrowse)
        d->Edit();
    if (valor.typeId() == QMetaType::QString && valor.toString().isEmpty())
        f->Clear();
    else
        f->SetValue(valor);
    d->Post();
    f->OnValidate = validacao;
    f->OnChange = mudanca;
}

// ---- Checks ---------------------------------------------------------------------------------

// The form's own checks raise their text as it stands and write nothing; today passes, tomorrow
// does not.
TEST_F(ImportacaoXmlGravacao, FormChecksStopBeforeAnyWrite)
{
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString amanha = QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
    const struct Caso {
        const char *nome;
        std::function<void(Form *)> prepara;
        QString esperado;
    } casos[] = {
        {"no entry date", [](Form *f) { f->edt_Data->setText(QString()); }, QStringLiteral(" - Operação não realizada! Data Entrada deve ser informada.")},
        {"entry tomorrow", [&](Form *f) { f->edt_Data->setText(amanha); },
         QStringLiteral(" - Operação não realizada! Data Entrada não pode ser superior a data atual.")},
        {"no emission date", [](Form *f) { f->edt_DataEmi->setText(QString()); },
         QStringLiteral(" - Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não informada.")},
        {"emission tomorrow", [&](Form *f) { f->edt_DataEmi->setText(amanha); },
         QStringLiteral(" - Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não informada.")},
        {"no category", [](Form *f) { f->edt_CategoriaEntrada->setText(QStringLiteral("0")); },
         QStringLiteral(" - Operação não realizada! Categoria de Entrada deve ser informada.")},
        {"contract of letters", [](Form *f) { f->contrato_despesa = 1; f->edtContrato->setText(QStringLiteral("abc")); },
         QStringLiteral(" - Operação não realizada! Contrato de Despesa deve ser preenchido, pois na Categoria Informada é Obrigatório.")},
        {"contract without due date",
         [](Form *f) {
             f->contrato_despesa = 1;
             f->edtContrato->setText(QStringLiteral("7"));
             f->edtDataVencimento->setText(QString());
         },
         QStringLiteral(" - Operação não realizada! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do título do contrato!")},
        {"cattle order", [](Form *f) { f->ordem_compra_animais = 1; },
         QStringLiteral(" - Operação não realizada! Uma Ordem de Compra de Animais deve ser informada, pois na Categoria Informada é Obrigatório.")},
        {"report", [](Form *f) { f->solicita_boletim_ocorrencia = 1; },
         QStringLiteral(" - Operação não realizada! Um Boletim de Ocorrência deve ser informado, pois na Categoria Informada é Obrigatório.")},
    };
    const QString antes = dump();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Interactive as it stands; unattended under the note's number.
        for (const bool automatica : {false, true}) {
            Form *f = carrega(nfe({Item()}, QStringLiteral("100.00")), hoje);
            c.prepara(f);
            ImportacaoAutomatica = automatica;
            EXPECT_EQ(grava(f), automatica ? kErro + c.esperado : c.esperado);
            ImportacaoAutomatica = false;
            EXPECT_EQ(dump(), antes);
            EXPECT_EQ(f->RxMemoryData->RecordCount(), 1);
        }
    }
    // Today passes the date check and the whole save.
    Form *f = carrega(nfe({Item()}, QStringLiteral("100.00")), hoje);
    EXPECT_EQ(grava(f), QString());
}

// The entry date is typed into the date edit's mask: the digits alone give the date, and a mask
// emptied with the keyboard is an empty date for the hint and for the save's check.
TEST_F(ImportacaoXmlGravacao, TheEntryDateIsTypedIntoItsMaskAndAnEmptiedMaskIsNoDate)
{
    const QDate hoje = QDate::currentDate();
    Form *f = carrega(nfe({Item()}, QStringLiteral("100.00")), hoje.toString(QStringLiteral("dd/MM/yyyy")));
    auto apaga = [&] {
        f->edt_Data->setFocus();
        f->edt_Data->selectAll();
        tecla(f->edt_Data, Qt::Key_Backspace);
    };
    apaga();
    EXPECT_EQ(f->edt_Data->displayText(), QStringLiteral("__/__/____"));
    EXPECT_EQ(f->edt_Data->text(), QString());
    EXPECT_TRUE(f->lbPreenchimento->isVisibleTo(f));
    EXPECT_EQ(grava(f), QStringLiteral(" - Operação não realizada! Data Entrada deve ser informada."));

    apaga();
    digita(f->edt_Data, hoje.toString(QStringLiteral("ddMMyyyy")));
    EXPECT_EQ(f->edt_Data->text(), hoje.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(f->edt_Data->DateTime(), QDateTime(hoje, QTime(0, 0)));
    EXPECT_FALSE(f->lbPreenchimento->isVisibleTo(f));
    EXPECT_EQ(grava(f), QString());
}

// A document whose only item the category step could not map leaves the grid empty after the
// step's message; "&Importar" then refuses instead of saving a note without items.
TEST_F(ImportacaoXmlGravacao, AnEmptyGridIsRefusedAndNothingIsWritten)
{
    host("INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, SITUACAO, CODIGO_UNIDADE_MEDIDA, APLICACAO_DIRETA, CODIGO_ALMOXARIFADO) "
         "VALUES (731, 531, 'Sal refinado', 'B', 'KG', 0, 1)");
    host("INSERT INTO NOVRA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR) "
         "VALUES (902, 10, 531, '000999')");
    Item bloqueado;
    bloqueado.cProd = QStringLiteral("000999");
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString antes = dump();
    for (const bool automatica : {false, true}) {
        SCOPED_TRACE(automatica ? "unattended" : "interactive");
        QString erroCategoria;
        Form *f = carrega(nfe({bloqueado}, QStringLiteral("100.00")), hoje, QStringLiteral("NFE"), &erroCategoria);
        EXPECT_EQ(erroCategoria, QStringLiteral("Material não existe ou está bloqueado!"));
        ASSERT_EQ(f->RxMemoryData->RecordCount(), 0);
        ImportacaoAutomatica = automatica;
        const QString esperado = QStringLiteral(" - Operação não realizada! A nota não possui itens para importar.");
        EXPECT_EQ(grava(f), automatica ? kErro + esperado : esperado);
        ImportacaoAutomatica = false;
        EXPECT_EQ(dump(), antes);
        EXPECT_TRUE(fechadas.empty());
        EXPECT_EQ(dialogs->shown.size(), size_t(0));
    }
}

// The checks met after the transaction starts are wrapped with the note's number (two hyphens
// for the texts that begin with one) and roll everything back.
TEST_F(ImportacaoXmlGravacao, GridPayablesAndEntityChecksAreWrapped)
{
    const struct Caso {
        const char *nome;
        std::function<void(Form *)> prepara;
        QString esperado;
    } casos[] = {
        {"empty CFOP Para", [](Form *f) { poe(f->RxMemoryData, "CfopPara", QString()); },
         QStringLiteral(" - Existe campo Para do CFOP que deve ser informado.")},
        {"empty ICMS Para", [](Form *f) { poe(f->RxMemoryData, "IcmsPara", QString()); },
         QStringLiteral(" - Existe campo Para do ICMS que deve ser informado.")},
        {"empty IPI Para", [](Form *f) { poe(f->RxMemoryData, "IpiPara", QString()); },
         QStringLiteral(" - Existe campo Para do IPI que deve ser informado.")},
        {"empty Pis/Cofins Para", [](Form *f) { poe(f->RxMemoryData, "CofinsPara", QString()); },
         QStringLiteral(" - Existe campo Para do Pis/Cofins que deve ser informado.")},
        {"CFOP Para outside the state", [](Form *f) { poe(f->RxMemoryData, "CfopPara", QStringLiteral("2101")); },
         QStringLiteral(" - O CFOP informado 2101 está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para utilização Dentro do "
                        "Estado! Por favor, verifique!")},
        {"remittance note", [](Form *f) { f->vRealizaApontamentoRetornoNotaRemessa = 1; },
         QStringLiteral(" - Existe campo Nota Remessa que deve ser informado.")},
        {"payables 100.01", [](Form *f) { titulo(f, 10, 100.01, QDate(2024, 4, 15)); }, QStringLiteral("Valor dos Títulos não confere com os itens da nota.")},
        {"inactive entity", [this](Form *) { host("UPDATE NOVRA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 100"); },
         QStringLiteral(" - Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades!")},
        {"return note of a supplier",
         [this](Form *f) {
             host("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET DEVOLUCAO = 1");
             importacao_xml::Reabre(f->q_CategoriaEntrada);
         },
         QStringLiteral(" - Atenção! Para notas de devolução a entidade cadastrada deve ser um Cliente.")},
        {"no quantity", [](Form *f) { poe(f->RxMemoryData, "QuantidadeConvertida", 0); },
         QStringLiteral("Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é necessário que a quantidade esteja preenchida! Por Favor "
                        "Verifique os itens!")},
        {"unit without conversion", [](Form *f) { poe(f->RxMemoryData, "UnidadeMedida", QStringLiteral("cx")); },
         QStringLiteral("Atenção! Para a conversão de unidade automática é necessário cadastrar o tipo de unidade CX ou informar manualmente um tipo de "
                        "unidade já cadastrado.")},
        {"unknown unit", [](Form *f) { poe(f->RxMemoryData, "UnidadeMaterial", QStringLiteral("ZZ")); },
         QStringLiteral("Unidade de Medida informada não existe! Por Favor verifique!")},
    };
    const QString antes = dump();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        host("UPDATE NOVRA_VEN.ENTIDADE SET ATIVA = 1");
        host("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET DEVOLUCAO = 0");
        Form *f = carrega(nfe({Item()}, QStringLiteral("100.00")));
        c.prepara(f);
        EXPECT_EQ(grava(f), kErro + c.esperado);
        EXPECT_EQ(dump(), antes);
    }
    // Payables of 100.004 against 100.00 round to the same cents.
    Form *f = carrega(nfe({Item()}, QStringLiteral("100.00")));
    limpaTitulos(f);
    titulo(f, 10, 100.004, QDate(2024, 4, 15));
    EXPECT_EQ(grava(f), QString());
}

// A refused row is the grid's current row after the message, whichever of the grid's rows it
// is, refused by the checks or by its unit's missing factor; with no refusal the note is saved.
TEST_F(ImportacaoXmlGravacao, TheRefusedRowIsTheGridsCurrentRow)
{
    const struct Caso {
        const char *nome, *campo, *valor, *mensagem;
    } casos[] = {
        {"empty ICMS Para", "IcmsPara", "", " - Existe campo Para do ICMS que deve ser informado."},
        {"CFOP Para outside the state", "CfopPara", "2101",
         " - O CFOP informado 2101 está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para utilização Dentro do Estado! Por "
         "favor, verifique!"},
        {"unit without conversion", "UnidadeMedida", "cx",
         "Atenção! Para a conversão de unidade automática é necessário cadastrar o tipo de unidade CX ou informar manualmente um tipo de unidade já "
         "cadastrado."},
    };
    // Three rows of material 500 told apart by their values.
    std::vector<Item> itens(3);
    const double valores[] = {10, 20, 30};
    for (size_t k = 0; k < 3; ++k)
        itens[k].vProd = itens[k].vBC = QString::number(valores[k], 'f', 2);
    const auto valorDaLinha = [](Form *f) { return f->RxMemoryData->FieldByName(QStringLiteral("ProdutoValor"))->AsFloat(); };
    int numero = 2000;
    for (const Caso &c : casos)
        for (const double recusada : valores) {
            SCOPED_TRACE(std::string(c.nome) + " in the row of " + std::to_string(recusada));
            const QString nota = QString::number(++numero);
            Form *f = carrega(nfe(itens, QStringLiteral("60.00"), nota));
            limpaTitulos(f);
            TDataSet *g = f->RxMemoryData;
            for (g->First(); !g->Eof() && valorDaLinha(f) != recusada; g->Next()) {
            }
            ASSERT_FALSE(g->Eof());
            poe(g, c.campo, QString::fromUtf8(c.valor));
            g->Last();  // where the clerk left the grid
            EXPECT_EQ(grava(f), QStringLiteral("Erro ao importar nota ") + nota + QStringLiteral(" - ") + QString::fromUtf8(c.mensagem));
            EXPECT_EQ(valorDaLinha(f), recusada);
        }
    Form *f = carrega(nfe(itens, QStringLiteral("60.00"), QStringLiteral("2999")));
    limpaTitulos(f);
    EXPECT_EQ(grava(f), QString());
    EXPECT_EQ(hostScalar("SELECT VALOR_MERCADORIA FROM NOVRA_MAT.ITEM_ENTRADA").toDouble(), 60.0);
}

// A ticked row with empty Para columns passes those checks; a warehouse the material does not
// allow is a box interactively and the wrapped message unattended.
// An NF-e of 100.00 in three duplicates, the last without vDup: the load gives that row no
// value, and the save refuses it (the others add up to the total) rather than write a title of
// nothing; without that row the note is saved with its two titles.
TEST_F(ImportacaoXmlGravacao, APayableWithoutValueIsRefused)
{
    QString xml = nfe({Item()}, QStringLiteral("100.00"));
    xml.replace(QStringLiteral("</transp>"), QStringLiteral("</transp><cobr>"
                                                            "<dup><nDup>001</nDup><dVenc>2024-04-15</dVenc><vDup>60.00</vDup></dup>"
                                                            "<dup><nDup>002</nDup><dVenc>2024-05-15</dVenc><vDup>40.00</vDup></dup>"
                                                            "<dup><nDup>003</nDup><dVenc>2024-06-15</dVenc></dup></cobr>"));
    const QString antes = dump();
    Form *f = carrega(xml);
    TDataSet *t = f->RxMTitulos;
    ASSERT_EQ(t->RecordCount(), 3);
    t->Last();
    ASSERT_TRUE(t->FieldByName(QStringLiteral("Valor"))->IsNull());
    EXPECT_EQ(grava(f), kErro + QStringLiteral("Existe Título a Pagar sem valor informado. Por favor, informe o valor ou exclua o título."));
    EXPECT_EQ(dump(), antes);

    t->Last();
    t->Delete();
    ASSERT_EQ(grava(f), QString());
    EXPECT_EQ(hostList("SELECT NUMERO_TITULO || ':' || VALOR FROM NOVRA_FIN.TITULO_PAGAR ORDER BY 1"), QStringLiteral("1234-1:60,1234-2:40"));
}

TEST_F(ImportacaoXmlGravacao, TickedRowAndWarehouse)
{
    Item a, b;
    b.vProd = QStringLiteral("50.00");
    Form *f = carrega(nfe({a, b}, QStringLiteral("150.00")));
    f->RxMemoryData->Last();
    poe(f->RxMemoryData, "AgruparMaterial", QStringLiteral("S"));
    for (const char *c : {"CfopPara", "IcmsPara", "IpiPara", "CofinsPara"})
        poe(f->RxMemoryData, c, QString());
    limpaTitulos(f);
    EXPECT_EQ(grava(f), QString());
    // The ticked row replaced the group's quantity (10 of the second row, not 20) and, walked
    // last, taught none of its empty mappings over the first row's.
    EXPECT_EQ(hostScalar("SELECT QUANTIDADE FROM NOVRA_MAT.ITEM_ENTRADA").toDouble(), 10.0);
    EXPECT_EQ(hostList("SELECT CODIGO_NATUREZA_OPERACAO_PARA FROM NOVRA_MAT.DEPARA_NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO_DE = '5101'"),
              QStringLiteral("1101"));
    EXPECT_EQ(hostList("SELECT CODIGO_ST_PARA FROM NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA WHERE CODIGO_ST_DE = '000'"), QStringLiteral("090"));

    host("DELETE FROM NOVRA_MAT.ESTOQUE");
    const QString antes = dump();
    const QString mensagem = QStringLiteral("ATENÇÃO: O almoxarifado 1 não está permitido para o material/produto 500!\r\n"
                                            "Verifique no Cadastro de Materiais, aba Estoque, os almoxarifados permitidos.");
    Form *g = carrega(nfe({Item()}, QStringLiteral("100.00"), QStringLiteral("1235")));
    EXPECT_EQ(grava(g), QStringLiteral("Erro ao importar nota 1235 - Operation aborted"));
    EXPECT_EQ(dialogs->lastText(), mensagem);
    EXPECT_EQ(dump(), antes);
    ImportacaoAutomatica = true;
    EXPECT_EQ(ErroDoPasso([g] { g->almoxarifadoPermitido(1, 500); }), mensagem);
}

// An item's warehouse is refused before its unit, and an item's unit before a later item's
// warehouse (the unit is read with the item's tax codes): items of materials 500 (its warehouse
// allowed) and 501 (not), the unknown unit on one or the other.
TEST_F(ImportacaoXmlGravacao, AnItemsWarehouseComesBeforeItsUnitAndAfterTheItemBefore)
{
    for (const char *sql : {
             "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, SITUACAO, CODIGO_UNIDADE_MEDIDA, APLICACAO_DIRETA, CODIGO_ALMOXARIFADO) "
             "VALUES (611, 501, 'Sal fino', 'D', 'KG', 0, 1)",
             "INSERT INTO NOVRA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR) VALUES (501, 'KG', 1)",
             "INSERT INTO NOVRA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR) "
             "VALUES (902, 10, 501, '000456')",
         })
        host(QString::fromUtf8(sql));
    const QString unidade = QStringLiteral("Unidade de Medida informada não existe! Por Favor verifique!");
    const QString almoxarifado = QStringLiteral("ATENÇÃO: O almoxarifado 1 não está permitido para o material/produto 501!\r\n"
                                                "Verifique no Cadastro de Materiais, aba Estoque, os almoxarifados permitidos.");
    const struct Caso {
        const char *material;  // the row given the unknown unit
        QString erro, caixa;   // the save's error; the box shown before it (none: empty)
    } casos[] = {
        {"500", QStringLiteral("Erro ao importar nota 1301 - ") + unidade, QString()},
        {"501", QStringLiteral("Erro ao importar nota 1302 - Operation aborted"), almoxarifado},
    };
    const QString antes = dump();
    int numero = 1300;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.material);
        Item a, b;
        b.cProd = QStringLiteral("000456");
        Form *f = carrega(nfe({a, b}, QStringLiteral("200.00"), QString::number(++numero)));
        limpaTitulos(f);
        TDataSet *g = f->RxMemoryData;
        for (g->First(); !g->Eof() && g->FieldByName(QStringLiteral("ProdutoPara"))->AsString().trimmed() != QLatin1String(c.material); g->Next()) {
        }
        ASSERT_FALSE(g->Eof());
        poe(g, "UnidadeMaterial", QStringLiteral("ZZ"));
        const size_t caixas = dialogs->shown.size();
        EXPECT_EQ(grava(f), c.erro);
        EXPECT_EQ(dialogs->shown.size() > caixas ? dialogs->lastText() : QString(), c.caixa);
        EXPECT_EQ(dump(), antes);
    }
}

// ---- Writing ----------------------------------------------------------------------------------

// Two rows of material 500 (100.00 and 50.00, 10 kg each, ICMS 18 % on bases 100 and 50) become
// one item; the header takes the document's values; the values below follow the column tables.
TEST_F(ImportacaoXmlGravacao, HeaderAndGroupedItemAsTheTablesSay)
{
    Item a, b;
    b.vProd = QStringLiteral("50.00");
    b.vBC = QStringLiteral("50.00");
    b.vICMS = QStringLiteral("9.00");
    const QString xml = nfe({a, b}, QStringLiteral("150.00"));
    Form *f = carrega(xml);
    limpaTitulos(f);
    EXPECT_EQ(grava(f), QString());
    ASSERT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA").toInt(), 1);
    const double s = f->SequencialNotaGravada;
    EXPECT_EQ(fechadas, std::vector<double>{s});
    EXPECT_EQ(abertas, std::vector<double>{s});
    EXPECT_TRUE(NotaImportadaXML);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Documento 1234 - Dados Importados com sucesso."));

    const QString chave = xml.section(QStringLiteral("Id=\"NFe"), 1).left(44);
    const auto h = host("SELECT CODIGO_FORNECEDOR, CODIGO_CLIENTE, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE, TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY'), "
                        "TO_CHAR(DATA_ENTRADA, 'DD/MM/YYYY'), VALOR_TOTAL, TOTAL_PRODUTOS, CONFERIDA, SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA, TIPO_FRETE, "
                        "ORIGEM, UF, CODIGO_INDICE, CHAVE_ACESSO_NFE, ID_MODELO_DOCUMENTO_EFD, IMPORTADA, TO_CHAR(DATA_LIVRO, 'DD/MM/YYYY'), BASE_ICMS, "
                        "NECESSITA_AJUSTE_MANUAL, ID_CONTRATO FROM NOVRA_MAT.NOTA_ENTRADA")
                       .result.rows.at(0);
    const QStringList esperado{"10", "null", "1", "1234", "1", "NFe", "15/03/2024", "15/03/2024", "150", "150", "N", "A", "1", "F", "M", "SP", "1", chave, "55",
                               "1", "15/03/2024", "0", "0", "null"};
    ASSERT_EQ(h.size(), size_t(esperado.size()));
    for (int k = 0; k < esperado.size(); ++k) {
        bool numero = false;
        const double v = esperado[k].toDouble(&numero);
        if (esperado[k] == QLatin1String("null"))
            EXPECT_TRUE(h[size_t(k)].isNull()) << k;
        else if (numero && esperado[k].size() < 10)
            EXPECT_DOUBLE_EQ(h[size_t(k)].toDouble(), v) << k;
        else
            EXPECT_EQ(h[size_t(k)].toString(), esperado[k]) << k;
    }

    // Item: quantity 10 + 10, value 150, unit price 150 / 20; ICMS situation 090 (taxed): rate
    // 18, value 18 + 9, base 100 + 50; IPI 49 (not taxed): nothing credited; PIS/COFINS 70
    // (no credit): rates 0, bases the rounded value 150.
    const auto i = host("SELECT CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, VALOR_MERCADORIA, ICMS, CREDITA_ICMS, "
                        "BASE_CALCULO_ICMS, ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE, CREDITA_IPI, BASE_CALCULO_IPI, ALIQUOTA_IPI_NFE, CREDITA_PIS, "
                        "BASE_CALCULO_PIS, VALOR_PIS_NFE, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_IPI, "
                        "SITUACAO_TRIBUTARIA_COFINS, CODIGO_UNIDADE_MEDIDA, LIBERADO_VALOR_ICMS_NFE, SEQUENCIAL_NOTA_SAIDA "
                        "FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S",
                        {{"S", s}})
                       .result.rows;
    ASSERT_EQ(i.size(), 1u);
    const std::vector<double> numeros{500, 1, 20, 150.0 / 20.0, 150, 150, 18, 1, 150, 18, 27, 0, 0, 0, 0, 150, 0, 1101};
    for (size_t k = 0; k < numeros.size(); ++k)
        EXPECT_NEAR(i[0][k].toDouble(), numeros[k], 1e-9) << k;
    EXPECT_EQ(i[0][18].toString(), QStringLiteral("090"));
    EXPECT_EQ(i[0][19].toString(), QStringLiteral("49"));
    EXPECT_EQ(i[0][20].toString(), QStringLiteral("70"));
    EXPECT_EQ(i[0][21].toString(), QStringLiteral("KG"));
    EXPECT_EQ(i[0][22].toInt(), 1);
    EXPECT_TRUE(i[0][23].isNull());

    // The XML stored is the received text, byte for byte.
    EXPECT_EQ(hostScalar("SELECT ARQUIVO_XML FROM NOVRA_MAT.NOTA_ENTRADA").toString(), xml);

    // The same key again is refused before anything is written.
    const QString antes = dump();
    Form *g = carrega(xml);
    limpaTitulos(g);
    EXPECT_EQ(grava(g), kErro + QStringLiteral("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\rDocumento: 1234\r"
                                               "Data de Entrada: 15/03/2024"));
    EXPECT_EQ(dump(), antes);
}

// A large document is stored whole.
TEST_F(ImportacaoXmlGravacao, LargeXmlIsStoredWhole)
{
    std::vector<Item> itens(60);
    const QString xml = nfe(itens, QStringLiteral("6000.00"));
    ASSERT_GT(xml.size(), 6000);
    Form *f = carrega(xml);
    limpaTitulos(f);
    EXPECT_EQ(grava(f), QString());
    EXPECT_EQ(hostScalar("SELECT ARQUIVO_XML FROM NOVRA_MAT.NOTA_ENTRADA").toString(), xml);
}

// Titles numbered in due-date order, each of the document's supplier, of the company and the
// note.
TEST_F(ImportacaoXmlGravacao, PayablesNumberedInDueDateOrder)
{
    Form *f = carrega(nfe({Item()}, QStringLiteral("100.00")));
    limpaTitulos(f);
    titulo(f, 10, 40, QDate(2024, 4, 20));
    titulo(f, 10, 30, QDate(2024, 4, 10));
    titulo(f, 10, 30, QDate(2024, 4, 15));
    const double antes = hostScalar("SELECT NOVRA_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL").toDouble();
    EXPECT_EQ(grava(f), QString());
    const double depois = hostScalar("SELECT NOVRA_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL").toDouble();
    EXPECT_EQ(hostList("SELECT NUMERO_TITULO || '=' || TO_CHAR(DATA_VENCIMENTO, 'DD') || '=' || VALOR || '=' || ORIGEM || '=' || NUMERO_TITULO_BANCO "
                       "FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :S ORDER BY NUMERO_TITULO",
                       {{"S", f->SequencialNotaGravada}}),
              QStringLiteral("1234-1=10=30=M=.,1234-2=15=30=M=.,1234-3=20=40=M=."));
    // Their keys the three values between the reads before and after, one increment apart, in
    // due-date order, as NEXTVAL title by title gives them.
    const double passo = (depois - antes) / 4;
    EXPECT_EQ(hostList("SELECT SEQUENCIAL_TITULO_PAGAR FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :S ORDER BY DATA_VENCIMENTO",
                       {{"S", f->SequencialNotaGravada}}),
              QStringList({QString::number(antes + passo), QString::number(antes + 2 * passo), QString::number(antes + 3 * passo)}).join(u','));
}

// The payables' local collection company is the database user's row for the company (its name
// trimmed), else the company itself; their species the company's default, none without it.
// Another user's row and the user's row of another company count for nothing.
TEST_F(ImportacaoXmlGravacao, PayablesTakeTheUsersLocalCompanyAndTheCompanysSpecies)
{
    host("INSERT INTO NOVRA_FIN.PARAMETRO_LOCAL_COBRANCA (CODIGO_EMPRESA, USUARIO, CODIGO_EMPRESA_LOCAL) VALUES (1, 'OUTRO', 9)");
    host("INSERT INTO NOVRA_FIN.PARAMETRO_LOCAL_COBRANCA (CODIGO_EMPRESA, USUARIO, CODIGO_EMPRESA_LOCAL) VALUES (2, 'FATURISTA', 8)");
    const struct {
        const char *numero, *antes, *esperado;  // local company / species of the note's titles
    } casos[] = {
        {"1234", nullptr, "1/"},
        {"1235", "INSERT INTO NOVRA_FIN.PARAMETRO_LOCAL_COBRANCA (CODIGO_EMPRESA, USUARIO, CODIGO_EMPRESA_LOCAL) VALUES (1, ' FATURISTA ', 7)", "7/"},
        {"1236", "INSERT INTO NOVRA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_DEFAULT) VALUES (1, 5)", "7/5"},
    };
    for (const auto &c : casos) {
        if (c.antes)
            host(QString::fromLatin1(c.antes));
        Form *f = carrega(nfe({Item()}, QStringLiteral("100.00"), QString::fromLatin1(c.numero)));
        limpaTitulos(f);
        titulo(f, 10, 60, QDate(2024, 4, 10));
        titulo(f, 10, 40, QDate(2024, 4, 20));
        ASSERT_EQ(grava(f), QString()) << c.numero;
        EXPECT_EQ(hostList("SELECT DISTINCT CODIGO_EMPRESA_LOCAL || '/' || SEQUENCIAL_ESPECIE_TITULO FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :S",
                           {{"S", f->SequencialNotaGravada}}),
                  QString::fromLatin1(c.esperado))
            << c.numero;
    }
}

// ---- Learning -----------------------------------------------------------------------------------

// The supplier's code as received, trimmed; one mapping row per key holding the last value; an
// empty IPI situation learned under 049.
TEST_F(ImportacaoXmlGravacao, SaveTeachesCodesAndMappings)
{
    Item a;
    a.cProd = QStringLiteral("12A");
    Form *f = carrega(nfe({a}, QStringLiteral("100.00")));
    importacao_xml::PoeCampo(f->RxMemoryData, "ProdutoPara", QStringLiteral("500"));
    importacao_xml::PoeCampo(f->RxMemoryData, "CfopPara", QStringLiteral("1102"));
    importacao_xml::PoeCampo(f->RxMemoryData, "FatorConversao", 2);
    limpaTitulos(f);
    EXPECT_EQ(grava(f), QString());
    EXPECT_EQ(hostList("SELECT CODIGO_MATERIAL_FORNECEDOR FROM NOVRA_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_FORNECEDOR = 10 AND CODIGO_MATERIAL = 500"),
              QStringLiteral("12A"));
    EXPECT_EQ(hostList("SELECT CODIGO_NATUREZA_OPERACAO_PARA FROM NOVRA_MAT.DEPARA_NATUREZA_OPERACAO WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1 "
                       "AND CODIGO_NATUREZA_OPERACAO_DE = '5101'"),
              QStringLiteral("1102"));
    EXPECT_EQ(hostList("SELECT CODIGO_SITUACAO_IPI_PARA FROM NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI_DE = '049'"),
              QStringLiteral("49"));
    EXPECT_EQ(hostScalar("SELECT FATOR FROM NOVRA_MAT.CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = 500 AND UNIDADE_MEDIDA_CONVERSAO = 'KG'").toDouble(), 2.0);

    // The next document of the supplier finds the code "12A" and the learned CFOP.
    Form *g = carrega(nfe({a}, QStringLiteral("100.00"), QStringLiteral("1240")));
    g->RxMemoryData->First();
    EXPECT_EQ(g->RxMemoryData->FieldByName(QStringLiteral("ProdutoPara"))->AsString(), QStringLiteral("500"));
    EXPECT_EQ(g->RxMemoryData->FieldByName(QStringLiteral("CfopPara"))->AsString(), QStringLiteral("1102"));
}

// A key the category maps twice: the first of its rows by id takes the learned code, the other
// and the same key of another category keep theirs; a key of no row gets one.
TEST_F(ImportacaoXmlGravacao, ALearnedMappingUpdatesTheKeysFirstRowOnly)
{
    host("INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, DEVOLUCAO, NOTA_COMPLEMENTO) VALUES (2, 'Outra', 0, 0)");
    host("INSERT INTO NOVRA_MAT.DEPARA_NATUREZA_OPERACAO VALUES (905, 1, '5101', '1905')");
    host("INSERT INTO NOVRA_MAT.DEPARA_NATUREZA_OPERACAO VALUES (899, 2, '5101', '1899')");
    host("DELETE FROM NOVRA_MAT.DEPARA_ST_PIS_COFINS");
    Form *f = carrega(nfe({Item()}, QStringLiteral("100.00")));
    importacao_xml::PoeCampo(f->RxMemoryData, "CfopPara", QStringLiteral("1102"));
    importacao_xml::PoeCampo(f->RxMemoryData, "CofinsPara", QStringLiteral("70"));
    limpaTitulos(f);
    EXPECT_EQ(grava(f), QString());
    EXPECT_EQ(hostList("SELECT ID_DEPARA_NATUREZA_OPERACAO || ':' || SEQUENCIAL_CATEGORIA_ENTRADA || ':' || CODIGO_NATUREZA_OPERACAO_PARA "
                       "FROM NOVRA_MAT.DEPARA_NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO_DE = '5101' ORDER BY 1"),
              QStringLiteral("899:2:1899,901:1:1102,905:1:1905"));
    EXPECT_EQ(hostList("SELECT SEQUENCIAL_CATEGORIA_ENTRADA || ':' || CODIGO_ST_PIS_COFINS_DE || ':' || CODIGO_ST_PIS_COFINS_PARA FROM NOVRA_MAT.DEPARA_ST_PIS_COFINS"),
              QStringLiteral("1:06:70"));
}

// Rows that share a material learn in the grid's order, each after the one before: material 500
// (row 900, "000123") takes the second row's code; material 501, which the supplier had no code
// for, gets one new row from its first row, which its second row then updates (not a second row);
// its factor is the last row's. The two grouped items take each its material's IPI-in-ICMS flag
// and the next two values of the item sequence, in the items' order.
TEST_F(ImportacaoXmlGravacao, RowsOfOneMaterialLearnOneAfterTheOther)
{
    host("INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, SITUACAO, CODIGO_UNIDADE_MEDIDA, APLICACAO_DIRETA, CODIGO_ALMOXARIFADO, "
         "DESTACA_IPI_BASE_CALCULO_ICMS) VALUES (601, 501, 'Pimenta', 'D', 'KG', 0, 1, 1)");
    host("UPDATE NOVRA_MAT.MATERIAL SET DESTACA_IPI_BASE_CALCULO_ICMS = 0 WHERE CODIGO_MATERIAL = 500");
    host("INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (1, 501)");
    host("INSERT INTO NOVRA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR) VALUES (501, 'KG', 1)");
    Item a, b, c, d;
    b.cProd = QStringLiteral("55B7");
    b.vProd = b.vBC = QStringLiteral("50.00");
    b.vICMS = QStringLiteral("9.00");
    c.cProd = QStringLiteral("801");
    d.cProd = QStringLiteral("802");
    Form *f = carrega(nfe({a, b, c, d}, QStringLiteral("350.00")));
    TDataSet *g = f->RxMemoryData;
    const struct {
        const char *material;
        double fator;
    } linhas[] = {{"500", 1}, {"500", 1}, {"501", 2}, {"501", 3}};
    g->First();
    for (const auto &l : linhas) {
        importacao_xml::PoeCampo(g, "ProdutoPara", QString::fromLatin1(l.material));
        importacao_xml::PoeCampo(g, "FatorConversao", l.fator);
        if (g->State() != TDataSetState::dsBrowse)
            g->Post();
        g->Next();
    }
    limpaTitulos(f);
    const double antes = hostScalar("SELECT NOVRA_MAT.SQ_ITEM_ENTRADA.NEXTVAL FROM DUAL").toDouble();
    ASSERT_EQ(grava(f), QString());
    const double depois = hostScalar("SELECT NOVRA_MAT.SQ_ITEM_ENTRADA.NEXTVAL FROM DUAL").toDouble();

    EXPECT_EQ(hostList("SELECT SEQUENCIAL_MATERIAL_FORNECEDOR || '=' || CODIGO_MATERIAL_FORNECEDOR FROM NOVRA_MAT.MATERIAL_FORNECEDOR "
                       "WHERE CODIGO_FORNECEDOR = 10 AND CODIGO_MATERIAL = 500"),
              QStringLiteral("900=55B7"));
    EXPECT_EQ(hostList("SELECT CODIGO_MATERIAL_FORNECEDOR || '=' || CODIGO_UNIDADE_MEDIDA FROM NOVRA_MAT.MATERIAL_FORNECEDOR "
                       "WHERE CODIGO_FORNECEDOR = 10 AND CODIGO_MATERIAL = 501"),
              QStringLiteral("802=KG"));
    EXPECT_EQ(hostList("SELECT CODIGO_MATERIAL || '=' || FATOR FROM NOVRA_MAT.CONVERSAO_UNIDADE ORDER BY CODIGO_MATERIAL"), QStringLiteral("500=1,501=3"));

    // Items: 500 of 100.00 + 50.00, 501 of 100.00 + 100.00; keys the two values between the reads
    // before and after, one increment apart.
    const auto itens = host("SELECT SEQUENCIAL_ITEM_ENTRADA, CODIGO_MATERIAL, VALOR_TOTAL, DESTACA_IPI_BASE_CALCULO_ICMS FROM NOVRA_MAT.ITEM_ENTRADA "
                            "ORDER BY SEQUENCIAL_ITEM_ENTRADA")
                           .result.rows;
    ASSERT_EQ(itens.size(), 2u);
    const double passo = (depois - antes) / 3;
    const double esperados[2][4] = {{antes + passo, 500, 150, 0}, {antes + 2 * passo, 501, 200, 1}};
    for (size_t i = 0; i < 2; ++i)
        for (size_t k = 0; k < 4; ++k)
            EXPECT_DOUBLE_EQ(itens[i][k].toDouble(), esperados[i][k]) << i << ',' << k;

    // The next note of the supplier finds both materials by the codes learnt last.
    Item e, h;
    e.cProd = QStringLiteral("55B7");
    h.cProd = QStringLiteral("802");
    Form *proxima = carrega(nfe({e, h}, QStringLiteral("200.00"), QStringLiteral("1250")));
    QStringList para;
    for (proxima->RxMemoryData->First(); !proxima->RxMemoryData->Eof(); proxima->RxMemoryData->Next())
        para << proxima->RxMemoryData->FieldByName(QStringLiteral("ProdutoPara"))->AsString();
    EXPECT_EQ(para, QStringList({QStringLiteral("500"), QStringLiteral("501")}));
}

// An item with IPI and credited PIS and COFINS: both bases are the document's (100.00, the IPI of
// 5.00 in neither), so the save's PIS is 1.65 % of 100.00 = 1.65 and its COFINS 7.60 % of 100.00
// = 7.60, as the supplier stated them.
TEST_F(ImportacaoXmlGravacao, ThePisAndCofinsBasesAreBuiltAlikeAndKeepTheDocumentsValues)
{
    host("INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
         "VALUES ('50', 'E', 'Com crédito', 1)");
    host("INSERT INTO NOVRA_MAT.DEPARA_ST_PIS_COFINS VALUES (902, 1, '01', '50')");
    host("INSERT INTO NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI VALUES (902, 1, '050', '49')");
    QString xml = nfe({Item()}, QStringLiteral("105.00"));
    const QString semTributo = QStringLiteral("<PIS><PISNT><CST>06</CST></PISNT></PIS><COFINS><COFINSNT><CST>06</CST></COFINSNT></COFINS>");
    ASSERT_TRUE(xml.contains(semTributo));
    xml.replace(semTributo, QStringLiteral("<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>5.00</pIPI><vIPI>5.00</vIPI></IPITrib></IPI>"
                                           "<PIS><PISAliq><CST>01</CST><vBC>100.00</vBC><pPIS>1.65</pPIS><vPIS>1.65</vPIS></PISAliq></PIS>"
                                           "<COFINS><COFINSAliq><CST>01</CST><vBC>100.00</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>7.60</vCOFINS></COFINSAliq>"
                                           "</COFINS>"));
    Form *f = carrega(xml);
    f->RxMemoryData->First();
    EXPECT_DOUBLE_EQ(f->RxMemoryData->FieldByName(QStringLiteral("ProdutoValorLiquido"))->AsFloat(), 105);
    EXPECT_DOUBLE_EQ(f->RxMemoryData->FieldByName(QStringLiteral("BaseCalculoPIS"))->AsFloat(), 100);
    EXPECT_DOUBLE_EQ(f->RxMemoryData->FieldByName(QStringLiteral("BaseCalculoCofins"))->AsFloat(), 100);
    limpaTitulos(f);
    ASSERT_EQ(grava(f), QString());
    const auto i = host("SELECT CREDITA_PIS, BASE_CALCULO_PIS, VALOR_PIS_NFE, CREDITA_COFINS, BASE_CALCULO_COFINS, VALOR_COFINS_NFE FROM NOVRA_MAT.ITEM_ENTRADA")
                       .result.rows;
    ASSERT_EQ(i.size(), 1u);
    const std::vector<double> esperado{1, 100, 1.65, 1, 100, 7.60};
    for (size_t k = 0; k < esperado.size(); ++k)
        EXPECT_NEAR(i[0][k].toDouble(), esperado[k], 1e-9) << k;
}

// Items of a note with their own tax situations, one after another of other codes and back: each
// item row's credits and rates come from its own situations (material 501's PIS/COFINS 50
// credits its rates; 500's and 502's 70 credits none).
TEST_F(ImportacaoXmlGravacao, EachItemTakesItsOwnSituationsBetweenItemsOfOtherCodes)
{
    for (const char *sql : {
             "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
             "VALUES ('50', 'E', 'Com crédito', 1)",
             "INSERT INTO NOVRA_MAT.DEPARA_ST_PIS_COFINS VALUES (902, 1, '01', '50')",
             "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, SITUACAO, CODIGO_UNIDADE_MEDIDA, APLICACAO_DIRETA, CODIGO_ALMOXARIFADO) "
             "VALUES (601, 501, 'Sal fino', 'D', 'KG', 0, 1)",
             "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, SITUACAO, CODIGO_UNIDADE_MEDIDA, APLICACAO_DIRETA, CODIGO_ALMOXARIFADO) "
             "VALUES (602, 502, 'Sal refinado', 'D', 'KG', 0, 1)",
             "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (1, 501)",
             "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (1, 502)",
             "INSERT INTO NOVRA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR) VALUES (501, 'KG', 1)",
             "INSERT INTO NOVRA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR) VALUES (502, 'KG', 1)",
             "INSERT INTO NOVRA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR) "
             "VALUES (911, 10, 501, '000124')",
             "INSERT INTO NOVRA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR) "
             "VALUES (912, 10, 502, '000125')",
         })
        host(QString::fromUtf8(sql));
    Item a, b, c;
    b.cProd = QStringLiteral("000124");
    c.cProd = QStringLiteral("000125");
    QString xml = nfe({a, b, c}, QStringLiteral("300.00"));
    const QString semTributo = QStringLiteral("<PIS><PISNT><CST>06</CST></PISNT></PIS><COFINS><COFINSNT><CST>06</CST></COFINSNT></COFINS>");
    const qsizetype segundo = xml.indexOf(semTributo, xml.indexOf(QStringLiteral("<det nItem=\"2\"")));
    ASSERT_GT(segundo, 0);
    xml.replace(segundo, semTributo.size(),
                QStringLiteral("<PIS><PISAliq><CST>01</CST><vBC>100.00</vBC><pPIS>1.65</pPIS><vPIS>1.65</vPIS></PISAliq></PIS>"
                               "<COFINS><COFINSAliq><CST>01</CST><vBC>100.00</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>7.60</vCOFINS></COFINSAliq></COFINS>"));
    Form *f = carrega(xml);
    limpaTitulos(f);
    ASSERT_EQ(grava(f), QString());
    QStringList linhas;
    for (const auto &r : host("SELECT CODIGO_MATERIAL, SITUACAO_TRIBUTARIA_PIS, CREDITA_PIS, ALIQUOTA_PIS, CREDITA_COFINS, ALIQUOTA_COFINS "
                              "FROM NOVRA_MAT.ITEM_ENTRADA ORDER BY SEQUENCIAL_ITEM_ENTRADA")
                             .result.rows)
        linhas << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(r[0].toInt()).arg(r[1].toString()).arg(r[2].toInt()).arg(r[3].toDouble()).arg(r[4].toInt()).arg(r[5].toDouble());
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("500 70 0 0 0 0"), QStringLiteral("501 50 1 1.65 1 7.6"), QStringLiteral("502 70 0 0 0 0")}));
}

// A supplier's code as long as the NF-e allows (60 characters) is kept whole by the grid and the
// save, so the next document of the supplier finds its material by it.
TEST_F(ImportacaoXmlGravacao, ASixtyCharacterSupplierCodeIsKeptWhole)
{
    Item a;
    a.cProd = QStringLiteral("7891234567890").repeated(4) + QStringLiteral("12345678");
    ASSERT_EQ(a.cProd.size(), 60);
    Form *f = carrega(nfe({a}, QStringLiteral("100.00")));
    f->RxMemoryData->First();
    EXPECT_EQ(f->RxMemoryData->FieldByName(QStringLiteral("ProdutoDe"))->AsString(), a.cProd);
    importacao_xml::PoeCampo(f->RxMemoryData, "ProdutoPara", QStringLiteral("500"));
    importacao_xml::PoeCampo(f->RxMemoryData, "CfopPara", QStringLiteral("1102"));
    limpaTitulos(f);
    ASSERT_EQ(grava(f), QString());
    EXPECT_EQ(hostList("SELECT CODIGO_MATERIAL_FORNECEDOR FROM NOVRA_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_FORNECEDOR = 10 AND CODIGO_MATERIAL = 500"), a.cProd);
    Form *g = carrega(nfe({a}, QStringLiteral("100.00"), QStringLiteral("1241")));
    g->RxMemoryData->First();
    EXPECT_EQ(g->RxMemoryData->FieldByName(QStringLiteral("ProdutoPara"))->AsString(), QStringLiteral("500"));
}

// A failure late in the save (the payables' supplier inactive) leaves every table as it was; a
// caller's open transaction keeps its own uncommitted row.
TEST_F(ImportacaoXmlGravacao, FailureLeavesTheCallersTransaction)
{
    host("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (101, 'Inativo', '1', 'SP', 0)");
    host("INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (11, 'Inativo', 101)");
    Item a;
    a.cProd = QStringLiteral("999");
    Form *f = carrega(nfe({a}, QStringLiteral("100.00")));
    importacao_xml::PoeCampo(f->RxMemoryData, "ProdutoPara", QStringLiteral("500"));
    importacao_xml::PoeCampo(f->RxMemoryData, "CfopPara", QStringLiteral("1101"));
    importacao_xml::PoeCampo(f->RxMemoryData, "IcmsPara", QStringLiteral("090"));
    importacao_xml::PoeCampo(f->RxMemoryData, "IpiPara", QStringLiteral("49"));
    importacao_xml::PoeCampo(f->RxMemoryData, "CofinsPara", QStringLiteral("70"));
    limpaTitulos(f);
    titulo(f, 10, 50, QDate(2024, 4, 10));
    titulo(f, 11, 50, QDate(2024, 4, 20));
    f->RxMTitulos->First();
    const QString antes = dump();
    TDatabase *db = f->q_CategoriaEntrada->database();
    db->StartTransaction();
    auto q = NovaConsulta(QStringLiteral("INSERT INTO NOVRA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('CX', 'Caixa')"));
    q->ExecSQL();
    EXPECT_EQ(grava(f), kErro + QStringLiteral(" - Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
    ASSERT_TRUE(db->InTransaction());
    auto c = NovaConsulta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = 'CX'"));
    c->Open();
    EXPECT_EQ(c->Fields(0)->AsInteger(), 1);
    db->Rollback();
    EXPECT_EQ(dump(), antes);
}

// Unattended, the supplier question of the payables is the failure; a closing that refuses the
// note raises the saved-not-closed exception and the note stays, open.
TEST_F(ImportacaoXmlGravacao, UnattendedQuestionAndClosingRefusal)
{
    Form *f = carrega(nfe({Item()}, QStringLiteral("100.00")));
    limpaTitulos(f);
    host("INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (12, 'Outro', 100)");
    titulo(f, 12, 100, QDate(2024, 4, 10));
    f->MultiCte_CONTA = 3101;
    ImportacaoAutomatica = true;
    EXPECT_EQ(grava(f), kErro + QStringLiteral("O Fornecedor informado no Título a Pagar é diferente do Fornecedor da Nota de Entrada.\rDeseja realmente "
                                               "importar a nota, sendo o fornecedor do título diferente do fornecedor da nota?"));
    limpaTitulos(f);
    f->OnFechaNotaImportada = [](double) { throw Exception(QStringLiteral("recusada")); };
    bool classe = false;
    try {
        f->B_GravaClick(f->B_Grava);
    } catch (const ENotaImportadaComInconsistencias &e) {
        classe = e.Message() == QStringLiteral("Erro ao importar nota 1234 - Multi CTe importado com inconsistências");
    }
    EXPECT_TRUE(classe);
    EXPECT_TRUE(ImportadaComInconsistencias);
    EXPECT_EQ(hostList("SELECT SITUACAO FROM NOVRA_MAT.NOTA_ENTRADA"), QStringLiteral("A"));

    // Interactive: the warning box, and the detail still opens on the note.
    ImportacaoAutomatica = false;
    host("DELETE FROM NOVRA_MAT.ITEM_ENTRADA");
    host("DELETE FROM NOVRA_MAT.NOTA_ENTRADA");
    Form *g = carrega(nfe({Item()}, QStringLiteral("100.00")));
    limpaTitulos(g);
    g->OnFechaNotaImportada = [](double) { throw Exception(QStringLiteral("recusada")); };
    EXPECT_EQ(grava(g), QString());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Documento 1234 - Importado com inconsistências!"));
    EXPECT_EQ(abertas.back(), g->SequencialNotaGravada);
}

// Cattle orders linked; a distribution row of warehouse 0 takes the warehouse grouped last and
// one without a cost object writes none; the memo's order is delivered and its items' received
// quantity settled, unless the entry falls on or after the date from which the order's closing
// settles it.
TEST_F(ImportacaoXmlGravacao, CattleOrdersCostRowsAndPurchaseOrders)
{
    host("INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES (7, 'Abate')");
    host("INSERT INTO NOVRA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR) VALUES (2024, 7, 1, 10)");
    host("INSERT INTO NOVRA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, QUANTIDADE) VALUES (1, 2024, 7, 500, 30)");
    // Each note delivers 10 kg of the order; a settlement counts every note delivering it.
    const struct Caso {
        const char *nome, *inicio, *numero;
        bool liquida;
    } casos[] = {
        {"no closing date", nullptr, "1234", true},
        {"closing from an earlier date", "14/03/2024", "1235", false},
        {"closing from the entry date", "15/03/2024", "1236", false},
        {"closing from a later date", "16/03/2024", "1237", true},
    };
    int notas = 0;
    for (const Caso &c : casos) {
        ++notas;
        SCOPED_TRACE(c.nome);
        host("UPDATE NOVRA_MAT.ITEM_COMPRA SET QUANTIDADE_RECEBIDA = NULL");
        host(c.inicio ? QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET INICIO_BAIXA_OC_FECHAMENTO = TO_DATE('%1', 'DD/MM/YYYY')").arg(QLatin1String(c.inicio))
                      : QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET INICIO_BAIXA_OC_FECHAMENTO = NULL"));
        Form *f = carrega(nfe({Item()}, QStringLiteral("100.00"), QString::fromLatin1(c.numero)));
        limpaTitulos(f);
        f->ordem_compra_animais = 1;
        f->RxMemoryOcAnimais->Append();
        f->RxMemoryOcAnimais->FieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))->SetAsFloat(77);
        f->RxMemoryOcAnimais->Post();
        TDataSet *d = f->RxMDistribuicaoCusto;
        const struct {
            const char *objeto;
            double valor;
        } linhas[] = {{"7", 60}, {"", 40}};
        for (const auto &l : linhas) {
            d->Append();
            d->FieldByName(QStringLiteral("ProdutoPara"))->SetAsString(QStringLiteral("500"));
            d->FieldByName(QStringLiteral("CodigoAlmoxarifado"))->SetAsFloat(0);
            d->FieldByName(QStringLiteral("CodigoContaContabil"))->SetAsFloat(3101);
            if (*l.objeto)
                d->FieldByName(QStringLiteral("CodigoObjetoCusto"))->SetAsString(QString::fromLatin1(l.objeto));
            d->FieldByName(QStringLiteral("Valor"))->SetAsFloat(l.valor);
            d->Post();
        }
        f->Memo_OrdemCompra->setPlainText(QStringLiteral("2024/7"));
        ASSERT_EQ(grava(f), QString());
        const QVariantMap nota{{"S", f->SequencialNotaGravada}};
        EXPECT_EQ(hostList("SELECT ID_ORDEM_COMPRA_GADO FROM NOVRA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO WHERE SEQUENCIAL_NOTA_ENTRADA = :S", nota),
                  QStringLiteral("77"));
        EXPECT_EQ(hostList("SELECT CODIGO_MATERIAL || '/' || CODIGO_ALMOXARIFADO || '/' || NVL(TO_CHAR(CODIGO_OBJETO_CUSTO), '-') || '/' || CODIGO_EMPENHO "
                           "|| '/' || VALOR FROM NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S ORDER BY VALOR DESC",
                           nota),
                  QStringLiteral("500/1/7/3101/60,500/1/-/3101/40"));
        EXPECT_EQ(hostList("SELECT ANO_ORDEM_COMPRA || '/' || NUMERO_ORDEM_COMPRA FROM NOVRA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = :S", nota),
                  QStringLiteral("2024/7"));
        const QVariant recebida = hostScalar("SELECT QUANTIDADE_RECEBIDA FROM NOVRA_MAT.ITEM_COMPRA WHERE ID_ITEM_COMPRA = 1");
        if (!c.liquida)
            EXPECT_TRUE(recebida.isNull()) << recebida.toString().toStdString();
        else
            EXPECT_DOUBLE_EQ(recebida.toDouble(), 10.0 * notas);
    }
}

// An advance keeps its own title, takes its number in due-date order and, approved, is marked
// approved with the replication mode off again afterwards.
TEST_F(ImportacaoXmlGravacao, AdvanceKeepsItsTitleAndItsNumber)
{
    Form *f = comAdiantamentoAprovado();
    ASSERT_EQ(grava(f), QString());
    const QVariantMap nota{{"S", f->SequencialNotaGravada}};
    EXPECT_EQ(hostList("SELECT NUMERO_TITULO || '=' || NVL(SITUACAO_APROVACAO, '-') FROM NOVRA_FIN.TITULO_PAGAR "
                       "WHERE SEQUENCIAL_NOTA_ENTRADA = :S AND SEQUENCIAL_TITULO_PAGAR = 60",
                       nota),
              QStringLiteral("AD-60=A"));
    EXPECT_EQ(hostList("SELECT NUMERO_TITULO FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :S AND SEQUENCIAL_TITULO_PAGAR <> 60", nota),
              QStringLiteral("1234-2"));
    auto modo = NovaConsulta(QStringLiteral("SELECT NOVRA.PKG_RPL.REPLICATION_MODE FROM DUAL"));
    modo->Open();
    EXPECT_EQ(modo->Fields(0)->AsInteger(), 0);
}

// A CT-e of two components (800 and 200 of a service of 1000, ICMS base 1334.13): each item keeps
// its own share of the base; the component without a parameter teaches one under its own name,
// and a save that fails teaches nothing.
TEST_F(ImportacaoXmlGravacao, CteItemsKeepTheirShareAndTeachTheirParameter)
{
    for (const char *sql : {
             "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (103, 'Transfrio', '11.222.333/0001-44', 'SP', 1)",
             "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC, UF) VALUES (13, 'Transfrio Logistica', 103, '11222333000144', 'SP')",
             "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('DE', 1353, 'Frete', 'E')",
             "INSERT INTO NOVRA_MAT.DEPARA_NATUREZA_OPERACAO VALUES (902, 1, '6353', '1353')",
             "INSERT INTO NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA VALUES (902, 1, '90', '090')",
             "INSERT INTO NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI VALUES (902, 1, '053', '49')",
             // The first row without parameter is keyed by the form's empty IPI situation.
             "INSERT INTO NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI VALUES (903, 1, '000', '49')",
             "INSERT INTO NOVRA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'Unidade')",
             "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, SITUACAO, CODIGO_UNIDADE_MEDIDA, APLICACAO_DIRETA, CODIGO_ALMOXARIFADO) "
             "VALUES (600, 600, 'Frete sobre compras', 'D', 'UN', 0, 1)",
             "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (1, 600)",
             "INSERT INTO NOVRA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR) VALUES (600, 'UN', 1)",
             "INSERT INTO NOVRA_MAT.PARAMETRO_IMPORT_XML_CTE (ID_PARAMETRO_IMPORT_XML_CTE, SEQUENCIAL_CATEGORIA_ENTRADA, MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL, "
             "UNIDADE_MEDIDA, CST_ICMS, ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI, CST_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS) "
             "VALUES (901, 1, 'FRETE PESO', 600, 'UN', '090', 12, '49', 0, '70', 0, 0)",
         })
        host(QString::fromUtf8(sql));
    QFile arquivo(testFixturePath(QStringLiteral("bindings/fixtures/cte400_normal.xml")));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    QString xml = QString::fromUtf8(arquivo.readAll());
    const int a = xml.indexOf(QStringLiteral("<vPrest>")), b = xml.indexOf(QStringLiteral("</vPrest>"));
    xml.replace(a, b - a + 9, QStringLiteral("<vPrest><vTPrest>1000.00</vTPrest><vRec>1000.00</vRec><Comp><xNome>FRETE PESO</xNome><vComp>800.00</vComp></Comp>"
                                             "<Comp><xNome>TDE</xNome><vComp>200.00</vComp></Comp></vPrest>"));
    xml = chaves::comDigitoNoId(xml);
    auto carregaCte = [&] {
        Form *f = carrega(xml, QStringLiteral("20/03/2024"), QStringLiteral("CTE"));
        limpaTitulos(f);
        for (f->RxMemoryData->First(); !f->RxMemoryData->Eof(); f->RxMemoryData->Next())
            if (f->RxMemoryData->FieldByName(QStringLiteral("ProdutoDescricao"))->AsString() == QLatin1String("TDE")) {
                importacao_xml::PoeCampo(f->RxMemoryData, "ProdutoPara", QStringLiteral("500"));
                importacao_xml::PoeCampo(f->RxMemoryData, "CofinsPara", QStringLiteral("70"));
                break;
            }
        return f;
    };
    const QString parametros = QStringLiteral("SELECT MATERIAL_DESCRICAO_DE || '=' || CODIGO_MATERIAL FROM NOVRA_MAT.PARAMETRO_IMPORT_XML_CTE ORDER BY 1");
    ASSERT_EQ(hostList(parametros), QStringLiteral("FRETE PESO=600"));

    // A late failure (the title's supplier inactive): nothing learned.
    host("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (104, 'Inativa', '2', 'SP', 0)");
    host("INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (14, 'Inativa', 104)");
    Form *f = carregaCte();
    titulo(f, 13, 500, QDate(2024, 4, 10));
    titulo(f, 14, 500, QDate(2024, 4, 20));
    f->RxMTitulos->First();
    const QString numero = f->NumeroNota;
    EXPECT_EQ(grava(f), QStringLiteral("Erro ao importar nota ") + numero
                            + QStringLiteral(" -  - Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
    EXPECT_EQ(hostList(parametros), QStringLiteral("FRETE PESO=600"));

    Form *g = carregaCte();
    // The base each row holds as the lookup shared the document's ICMS out (not the service total).
    std::map<double, double> bases;
    for (g->RxMemoryData->First(); !g->RxMemoryData->Eof(); g->RxMemoryData->Next())
        bases[g->RxMemoryData->FieldByName(QStringLiteral("ProdutoPara"))->AsFloat()] = g->RxMemoryData->FieldByName(QStringLiteral("BaseCalculoIcms"))->AsFloat();
    ASSERT_EQ(bases.size(), 2u);
    EXPECT_NEAR(bases[500] + bases[600], 1334.13, 1e-9);
    ASSERT_EQ(grava(g), QString());
    // The first row saved, "FRETE PESO", has its parameter: the form learns nothing after it.
    EXPECT_EQ(hostList(parametros), QStringLiteral("FRETE PESO=600"));
    const auto itens = host("SELECT CODIGO_MATERIAL, BASE_CALCULO_ICMS, VALOR_MERCADORIA FROM NOVRA_MAT.ITEM_ENTRADA ORDER BY CODIGO_MATERIAL").result.rows;
    ASSERT_EQ(itens.size(), 2u);
    const double valores[] = {200, 800};
    for (size_t k = 0; k < 2; ++k) {
        const double material = itens[k][0].toDouble();
        EXPECT_NEAR(itens[k][1].toDouble(), bases[material], 1e-9) << material;
        EXPECT_DOUBLE_EQ(itens[k][2].toDouble(), valores[k]) << material;
    }
    EXPECT_EQ(hostList("SELECT ESPECIE || '/' || TIPO_FRETE FROM NOVRA_MAT.NOTA_ENTRADA"), QStringLiteral("CTe/C"));
}

// Interactive: the panel "Aguarde, criando nota!" and the wait cursor from the writing to the end
// of the closing, both gone before the outcome's box and after a failure.
TEST_F(ImportacaoXmlGravacao, ProgressPanelDuringTheSave)
{
    Form *f = carrega(nfe({Item()}, QStringLiteral("100.00")));
    limpaTitulos(f);
    bool painel = false, cursor = false;
    f->OnFechaNotaImportada = [&](double) {
        painel = f->pnlGerandoNota->isVisibleTo(f);
        cursor = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    };
    EXPECT_EQ(grava(f), QString());
    EXPECT_TRUE(painel);
    EXPECT_TRUE(cursor);
    EXPECT_FALSE(f->pnlGerandoNota->isVisibleTo(f));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    const auto paineis = f->pnlGerandoNota->findChildren<QLabel *>();
    ASSERT_FALSE(paineis.isEmpty());
    EXPECT_EQ(paineis.front()->text(), QStringLiteral("Aguarde, criando nota!"));

    // A failure while writing: both gone too.
    Form *g = carrega(nfe({Item()}, QStringLiteral("100.00"), QStringLiteral("1250")));
    limpaTitulos(g);
    host("DELETE FROM NOVRA_MAT.ESTOQUE");
    ImportacaoAutomatica = false;
    EXPECT_NE(grava(g), QString());
    EXPECT_FALSE(g->pnlGerandoNota->isVisibleTo(g));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Occurrence reports: those of the note get it and, under a category that prints no return note,
// the mark; one of operation "R" is left alone. A cattle order that cannot be linked stops the
// save with its message and the database's, every table as it was.
TEST_F(ImportacaoXmlGravacao, ReportsLinkedAndCattleOrderRefusal)
{
    host("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET IMPRIME_NOTA_DEVOLUCAO = 0");
    host("INSERT INTO NOVRA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, CODIGO_EMPRESA, OPERACAO, NOTA_ENTRADA) VALUES (5, 1, 'D', 0)");
    host("INSERT INTO NOVRA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, CODIGO_EMPRESA, OPERACAO, NOTA_ENTRADA) VALUES (6, 1, 'R', 0)");
    Form *f = carrega(nfe({Item()}, QStringLiteral("100.00")));
    limpaTitulos(f);
    f->solicita_boletim_ocorrencia = 1;
    for (int b : {5, 6}) {
        f->RxMemoryBO->Append();
        f->RxMemoryBO->FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->SetAsFloat(b);
        f->RxMemoryBO->Post();
    }
    ASSERT_EQ(grava(f), QString());
    EXPECT_EQ(hostList("SELECT ID_BOLETIM_OCORRENCIA_DEV || '=' || NVL(TO_CHAR(SEQUENCIAL_NOTA_ENTRADA), '-') || '=' || NVL(TO_CHAR(NOTA_ENTRADA), '-') "
                       "FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV ORDER BY 1"),
              QStringLiteral("5=%1=1,6=-=0").arg(f->SequencialNotaGravada));

    const QString antes = dump();
    // A note of a cattle order that is none.
    const auto comOrdemRecusada = [this](const char *numero) {
        Form *n = carrega(nfe({Item()}, QStringLiteral("100.00"), QString::fromLatin1(numero)));
        limpaTitulos(n);
        n->ordem_compra_animais = 1;
        n->RxMemoryOcAnimais->Append();
        n->RxMemoryOcAnimais->FieldByName(QStringLiteral("PECUARISTA"))->SetAsString(QStringLiteral("sem ordem"));
        n->RxMemoryOcAnimais->Post();
        return n;
    };
    Form *g = comOrdemRecusada("1260");
    const QString erro = grava(g);
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro ao importar nota 1260 -  - Operação não realizada! Problemas ao adicionar o Ordem de Compra de Animais!")))
        << erro.toStdString();
    EXPECT_GT(erro.size(), QStringLiteral("Erro ao importar nota 1260 -  - Operação não realizada! Problemas ao adicionar o Ordem de Compra de Animais!").size());
    EXPECT_EQ(dump(), antes);

    // With an item without quantity too, the cattle order's refusal still comes first: the items
    // are refused at their own stage, after the links.
    Form *h = comOrdemRecusada("1261");
    poe(h->RxMemoryData, "QuantidadeConvertida", 0);
    const QString ambos = grava(h);
    EXPECT_TRUE(ambos.startsWith(QStringLiteral("Erro ao importar nota 1261 -  - Operação não realizada! Problemas ao adicionar o Ordem de Compra de Animais!")))
        << ambos.toStdString();
    EXPECT_EQ(dump(), antes);
}


// ---- A failure at each stage -------------------------------------------------------------------

// The database refusing one write of the save (a trigger inserting a null into a required
// column): the save reports it under the note's number and every table is as it was.
struct EtapaRecusada {
    const char *nome;
    const char *gatilho;  // the trigger's timing, table and condition; none: the save passes
};

class ImportacaoXmlGravacaoFalha : public ImportacaoXmlGravacao, public ::testing::WithParamInterface<EtapaRecusada> {};

TEST_P(ImportacaoXmlGravacaoFalha, LeavesEveryTableAsItWas)
{
    // Supplier code 999 and the situation 000 -> 091 replace what supplier 10 had: the save
    // teaches both.
    host("INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, CODIGO_TIPO_REDUCAO) VALUES ('091', 'Outras 2', 1, 0)");
    Item a;
    a.cProd = QStringLiteral("999");
    Form *f = carrega(nfe({a}, QStringLiteral("100.00")));
    importacao_xml::PoeCampo(f->RxMemoryData, "ProdutoPara", QStringLiteral("500"));
    importacao_xml::PoeCampo(f->RxMemoryData, "CfopPara", QStringLiteral("1101"));
    importacao_xml::PoeCampo(f->RxMemoryData, "IcmsPara", QStringLiteral("091"));
    importacao_xml::PoeCampo(f->RxMemoryData, "IpiPara", QStringLiteral("49"));
    importacao_xml::PoeCampo(f->RxMemoryData, "CofinsPara", QStringLiteral("70"));
    limpaTitulos(f);
    titulo(f, 10, 100, QDate(2024, 4, 10));
    f->RxMTitulos->First();
    if (GetParam().gatilho)
        database.administer({QStringLiteral("CREATE TRIGGER NOVRA_MAT.TESTE_RECUSA_ETAPA ") + QString::fromUtf8(GetParam().gatilho)
                         + QStringLiteral(" BEGIN INSERT INTO NOVRA_FIN.RECEBIMENTO_CANCELADO (ORIGEM) VALUES (NULL); END")});
    const QString antes = dump();
    const QString erro = grava(f);
    if (!GetParam().gatilho) {
        // The same save without the refusal goes through.
        EXPECT_EQ(erro, QString());
        return;
    }
    // The trigger's refusal, not another stop, under the note's number.
    EXPECT_TRUE(erro.startsWith(kErro) && erro.contains(QStringLiteral("origem"), Qt::CaseInsensitive)) << erro.toStdString();
    EXPECT_EQ(dump(), antes);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = 1234").toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Etapas, ImportacaoXmlGravacaoFalha,
    ::testing::Values(EtapaRecusada{"none", nullptr}, EtapaRecusada{"item", "BEFORE INSERT ON NOVRA_MAT.ITEM_ENTRADA FOR EACH ROW"},
                      EtapaRecusada{"supplier_code", "BEFORE INSERT OR UPDATE ON NOVRA_MAT.MATERIAL_FORNECEDOR FOR EACH ROW"},
                      EtapaRecusada{"mapping", "BEFORE INSERT OR UPDATE ON NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA FOR EACH ROW"},
                      EtapaRecusada{"payable", "BEFORE INSERT ON NOVRA_FIN.TITULO_PAGAR FOR EACH ROW"},
                      EtapaRecusada{"xml", "BEFORE UPDATE ON NOVRA_MAT.NOTA_ENTRADA FOR EACH ROW WHEN (NEW.ARQUIVO_XML IS NOT NULL)"}),
    [](const ::testing::TestParamInfo<EtapaRecusada> &i) { return std::string(i.param.nome); });

// An approved advance whose approval the database refuses: the save fails whole and the
// replication mode is off again.
TEST_F(ImportacaoXmlGravacao, ARefusedApprovalLeavesTheReplicationModeOff)
{
    Form *f = comAdiantamentoAprovado();
    database.administer({QStringLiteral("CREATE TRIGGER NOVRA_FIN.TESTE_RECUSA_APROVACAO BEFORE UPDATE ON NOVRA_FIN.TITULO_PAGAR FOR EACH ROW "
                                        "WHEN (NEW.SITUACAO_APROVACAO = 'A') BEGIN INSERT INTO NOVRA_FIN.RECEBIMENTO_CANCELADO (ORIGEM) VALUES (NULL); END")});
    const QString antes = dump();
    const QString erro = grava(f);
    // The trigger's refusal, not another stop, under the note's number.
    EXPECT_TRUE(erro.startsWith(kErro) && erro.contains(QStringLiteral("origem"), Qt::CaseInsensitive)) << erro.toStdString();
    EXPECT_EQ(dump(), antes);
    EXPECT_EQ(hostScalar("SELECT SITUACAO_APROVACAO || ':' || NVL(TO_CHAR(SEQUENCIAL_NOTA_ENTRADA), '-') FROM NOVRA_FIN.TITULO_PAGAR "
                         "WHERE SEQUENCIAL_TITULO_PAGAR = 60").toString(),
              QStringLiteral("P:-"));
    auto modo = NovaConsulta(QStringLiteral("SELECT NOVRA.PKG_RPL.REPLICATION_MODE FROM DUAL"));
    modo->Open();
    EXPECT_EQ(modo->Fields(0)->AsInteger(), 0);
}

}  // namespace
