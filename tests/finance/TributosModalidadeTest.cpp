// Tribute payment codes on the sheets that take one, the GPS and Citibank branch lists and their
// searches, and the defaults set on leaving the favoured's name and the HSBC CNPJ/CPF.
#include "ModalidadeFixture.h"

#include "finance/U_Titulo_Pagar_Detalhe_Modalidade_Tributos.h"
#include "framework/U_PesquisaGlobal.h"
#include "module/U_NOVRA.h"

#include <QRadioButton>
#include <map>
#include <set>

namespace {

using namespace modalidade;

// Adds what these tests need beyond the base form fixture: banks 637 and 745, and one payment
// code, 2100 with id 7. Any other code, such as 9999, is therefore unknown to the lookups.
struct Tributos : Formulario {
    void SetUp() override
    {
        // The base set-up runs first, because the inserts below need the database it prepares.
        Formulario::SetUp();
        for (const char *sql : {"INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (637, 'Sofisa')",
                                "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (745, 'Citibank')",
                                "INSERT INTO NOVRA_RH.PARAMETRO_PAGAMENTO_INSS (ID_PARAMETRO_PAGAMENTO_INSS, CODIGO, DESCRICAO) VALUES (7, 2100, 'Empresas em Geral')"})
            host(QString::fromUtf8(sql));
    }
    // Reads and writes go through the form's MainTable and not through the edits, so a test sets
    // what a user would have entered and sees what a handler stored.
    static TField *c(TF_Titulo_Pagar_Detalhe_Modalidade *f, const char *coluna) { return f->MainTable->FieldByName(QString::fromLatin1(coluna)); }
};

// Checks the fixed list from four sides: its size, unique codes, the count for each document type,
// and the wording. A code added, dropped or moved to another type breaks at least one of them.
TEST(ListasFixas, GpsCodesByDocumentType)
{
    const auto &gps = CodigosGps();
    EXPECT_EQ(gps.size(), 76);
    std::map<std::string, int> porTipo;
    std::set<int> codigos;
    for (const TCodigoGps &g : gps) {
        ++porTipo[g.tipoDocumento];
        codigos.insert(g.codigo);
    }
    // The set drops duplicates, so 76 here as well means that no code occurs twice.
    EXPECT_EQ(codigos.size(), 76u);
    // The counts add up to the list's size: 4 + 13 + 30 + 12 + 12 + 3 + 2 = 76. Types 4 and 5 have
    // no code, and comparing the whole map would also reveal an unexpected type.
    const std::map<std::string, int> esperado = {{"1", 4}, {"2", 13}, {"3", 30}, {"6", 12}, {"7", 12}, {"8", 3}, {"9", 2}};
    EXPECT_EQ(porTipo, esperado);
    const std::tuple<int, const char *, const char *> amostras[] = {
        {1007, "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
        {1201, "GRC Contribuinte Individual - DEBCAD (Preenchimento exclusivo pelo INSS)", "1"},
        {2100, "Empresas em Geral CNPJ", "3"},
        {2208, "Empresas em Geral CEI", "6"},
        {2607, "Recolhimento sobre a Comercialização de Produto Rural CNPJ", "3"},
        {2631, "Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço CNPJ", "3"},
        {4200, "Pagamento de Débito Administrativo Número do Título de Cobrança (Preenchimento exclusivo pelo INSS)", "9"},
        {6009, "Pagamento de Dívida Ativa Débito - Referência (Preenchimento exclusivo pelo INSS)", "2"},
        {9008, "Devolução de Benefício NB (Preenchimento exclusivo pelo INSS)", "8"},
    };
    // Every description names the identifier its document type stands for.
    const std::map<std::string, const char *> identificador = {{"1", "DEBCAD"}, {"2", "Referência"}, {"3", "CNPJ"}, {"6", "CEI"},
                                                                {"7", "NIT/PIS/PASEP"}, {"8", "NB"}, {"9", "Número do Título de Cobrança"}};
    // Ties type and text together for every entry, not just the samples: a code of type 3 must
    // have CNPJ in its description, one of type 6 CEI. A type without an entry in the map makes
    // at() throw.
    for (const TCodigoGps &g : gps)
        EXPECT_TRUE(QString::fromUtf8(g.descricao).contains(QString::fromUtf8(identificador.at(g.tipoDocumento)))) << g.codigo;
    for (const auto &a : amostras) {
        const int codigo = std::get<0>(a);
        auto it = std::find_if(gps.begin(), gps.end(), [codigo](const TCodigoGps &g) { return g.codigo == codigo; });
        // Stops the test before the iterator is read, as the end iterator must not be
        // dereferenced.
        ASSERT_NE(it, gps.end()) << codigo;
        EXPECT_EQ(QString::fromUtf8(it->descricao), QString::fromUtf8(std::get<1>(a)));
        // The types are C strings, so their text is compared and not their addresses.
        EXPECT_STREQ(it->tipoDocumento, std::get<2>(a));
    }
}

TEST(ListasFixas, CitibankBranches)
{
    QStringList linhas;
    // The names hold accents and are decoded as UTF-8, while the codes are plain digits. Joining
    // the two lets one comparison cover codes, leading zeros, names and order.
    for (const TFilialCitiBank &f : FiliaisCitiBank())
        linhas << QString::fromLatin1(f.codigo) + QLatin1Char(' ') + QString::fromUtf8(f.filial);
    EXPECT_EQ(linhas, (QStringList{"001 SÃO PAULO", "003 RIO DE JANEIRO", "004 CAMPINAS", "006 RECIFE", "007 SALVADOR", "008 BRASILIA",
                                   "009 BELO HORIZONTE", "010 CURITUBA", "011 PORTO ALEGRE", "016 RIBEIRÃO PRETO", "021 CAMPO GRANDE"}));
}

TEST_F(Tributos, ListsRunAsQueriesInTypeOrder)
{
    titulo(1, {{"VALOR", 1000}});
    // The callback runs while the form is open, and its return value is the result the form closes
    // with. The tests in this group return mrCancel, so the form is not confirmed.
    novo(1, 409, "01", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        // The form offers the fixed list as query text, so it can be opened like a table. The row
        // count below must match the 76 entries of the list itself.
        auto q = NovaConsulta(f->SQL_TipoDocUnb);
        q->Open();
        int linhas = 0;
        QString anterior;
        for (; !q->Eof(); q->Next(), ++linhas) {
            const QString tipo = q->FieldByName("Tipo documento")->AsString();
            // Equal neighbours are allowed, since many codes share a type. The empty starting text
            // sorts before any type, so the first row passes.
            EXPECT_LE(anterior, tipo);
            anterior = tipo;
        }
        EXPECT_EQ(linhas, 76);
        auto b = NovaConsulta(f->SQL_FilialCitiBank);
        b->Open();
        EXPECT_EQ(b->RecordCount(), 11);
        return mrCancel;
    });
}

TEST_F(Tributos, PaymentCodeExitPerSheet)
{
    titulo(1, {{"VALOR", 1000}});
    const QString naoLocalizado = QStringLiteral("Atenção! \rCódigo de Pagamento não localizado!");
    // The HSBC flag marks the one sheet that shows no message for an unknown code; everything else
    // must work alike on all six.
    struct Sheet {
        int banco;
        const char *leiaute, *edit;
        bool hsbc;
    } folhas[] = {{341, "CNAB 240", "dbtCodigoPagamentoItau", false}, {237, "CNAB 240", "dbtCodigoPagamentoBradesco", false},
                  {41, "", "edtBanrisulTributoCodPagamento", false},  {637, "", "edtSofisaTributoCodPagamento", false},
                  {756, "CNAB 240", "Edt_CodigoPagamentoSicoob", false}, {399, "", "DBEdit11", true}};
    for (const Sheet &s : folhas) {
        SCOPED_TRACE(s.edit);
        novo(1, s.banco, "01", QString::fromLatin1(s.leiaute), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            QWidget *edit = f->Controle(QString::fromLatin1(s.edit));
            EXPECT_NE(edit, nullptr);
            // Leaves by returning a result, because a gtest ASSERT returns without a value and
            // this callback has to give one.
            if (!edit)
                return mrCancel;
            // Calls the edit's exit handler directly, so the test does not depend on where the
            // focus is.
            auto sai = [&] { controlEvents(edit)->DoExit(edit); };
            // A known code brings its id and description.
            c(f, "CODIGO_PARAMETRO_PAG_INSS")->SetAsInteger(2100);
            sai();
            // The lookup turns the entered code 2100 into the id of its row, 7, which the set-up
            // inserted.
            EXPECT_EQ(c(f, "ID_PARAMETRO_PAGAMENTO_INSS")->AsInteger(), 7);
            EXPECT_EQ(c(f, "DESCRICAO_PARAMETRO_PAG_INSS")->AsString(), "Empresas em Geral");
            // 0 or empty leaves what was shown.
            for (const QVariant &v : {QVariant(0), QVariant()}) {
                // Zero and null skip the lookup: no row is searched, and the description from 2100
                // stays.
                c(f, "CODIGO_PARAMETRO_PAG_INSS")->SetValue(v);
                sai();
                EXPECT_EQ(c(f, "DESCRICAO_PARAMETRO_PAG_INSS")->AsString(), "Empresas em Geral");
            }
            // The number of messages so far is noted first, so the checks below count only what
            // the unknown code adds: one on most sheets, none on HSBC.
            const size_t caixas = dialogs->shown.size();
            c(f, "CODIGO_PARAMETRO_PAG_INSS")->SetAsInteger(9999);
            sai();
            if (s.hsbc) {
                EXPECT_EQ(dialogs->shown.size(), caixas);
            } else {
                EXPECT_EQ(dialogs->shown.size(), caixas + 1);
                EXPECT_EQ(dialogs->lastText(), naoLocalizado);
            }
            // Id and description are emptied even where no message appears, otherwise id 7 would
            // stay beside code 9999. The typed code itself is kept.
            EXPECT_TRUE(c(f, "ID_PARAMETRO_PAGAMENTO_INSS")->IsNull());
            EXPECT_EQ(c(f, "DESCRICAO_PARAMETRO_PAG_INSS")->AsString(), "");
            EXPECT_EQ(c(f, "CODIGO_PARAMETRO_PAG_INSS")->AsInteger(), 9999);
            return mrCancel;
        });
        // Drops the changes still pending in the editor's modality dataset, so the next bank does
        // not start with this one's row.
        editor()->Q_Titulo_Modalidade->CancelUpdates();
    }
}

TEST_F(Tributos, GpsAndBranchSearchesShowTheWholeList)
{
    titulo(1, {{"VALOR", 1000}});
    novo(1, 409, "01", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        auto escolhe = [&](const QVariant &codigo) {
            // Only queues the answer; it runs when the next search opens, so it has to be set
            // before the click. The code is captured by value because the parameter is gone by
            // then.
            modal->expect([&, codigo](TForm *) {
                // Panel1 stays hidden in these searches.
                EXPECT_FALSE(F_PesquisaGlobal->Panel1->isVisibleTo(F_PesquisaGlobal));
                EXPECT_TRUE(F_PesquisaGlobal->Query->Locate("Código", codigo));
                return mrOk;
            });
        };
        escolhe(2100);
        f->Controle<TSpeedButton>("psqCodPagGPSUnb")->Click();
        // This button takes the chosen row's code, while the next one takes the document type from
        // the same kind of row: 2100 gives 3, as in the fixed list.
        EXPECT_EQ(c(f, "CODIGO_RECEITA_TRIBUTO")->AsString(), "2100");
        escolhe(2100);
        f->Controle<TSpeedButton>("psqTipoDocUnb")->Click();
        EXPECT_EQ(c(f, "TIPO_DOCUMENTO")->AsString(), "3");
        // A cancelled search changes nothing.
        modal->expect([](TForm *) { return mrCancel; });
        f->Controle<TSpeedButton>("psqTipoDocUnb")->Click();
        EXPECT_EQ(c(f, "TIPO_DOCUMENTO")->AsString(), "3");
        return mrCancel;
    });
    // Clears the pending row before a form for another bank is opened on the same title.
    editor()->Q_Titulo_Modalidade->CancelUpdates();
    novo(1, 745, "071", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        modal->expect([&](TForm *) {
            EXPECT_FALSE(F_PesquisaGlobal->Panel1->isVisibleTo(F_PesquisaGlobal));
            EXPECT_EQ(F_PesquisaGlobal->Query->RecordCount(), 11);
            // Branch codes are text with leading zeros, so the row is located by "010" and not by
            // a number.
            EXPECT_TRUE(F_PesquisaGlobal->Query->Locate("Código", "010"));
            return mrOk;
        });
        f->Controle<TSpeedButton>("psqFilialCitiBank")->Click();
        EXPECT_EQ(c(f, "CODIGO_FILIAL")->AsString(), "010");
        auto *rotulo = f->Controle<TLabel>("lblFilialCitiBank");
        f->dbeFilialCitiBankExit();
        // The exit handler turns the stored code into the branch name shown on the label, here 010
        // into CURITUBA.
        EXPECT_EQ(rotulo->Caption(), "CURITUBA");
        // The match is on the exact text: "10" is not "010". An unknown or empty code blanks the
        // label, so CURITUBA does not remain beside a code it does not belong to.
        for (const char *codigo : {"10", ""}) {
            c(f, "CODIGO_FILIAL")->SetAsString(QString::fromLatin1(codigo));
            f->dbeFilialCitiBankExit();
            EXPECT_EQ(rotulo->Caption(), "") << codigo;
        }
        return mrCancel;
    });
    // Every queued answer must have been used; a button that opened no search would leave one
    // behind.
    EXPECT_EQ(modal->pending(), 0);
}

TEST_F(Tributos, FavouredNameAndHsbcPurposeDefaults)
{
    titulo(1, {{"VALOR", 1000}});
    struct Caso {
        int banco;
        const char *sufixo;
    } casos[] = {{41, "Banrisul"}, {399, "HSBC"}, {637, "Sofisa"}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.sufixo);
        novo(1, k.banco, "01", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            // The three sheets name this edit alike apart from the bank's suffix, so one loop
            // serves them all.
            QWidget *nome = f->Controle(QStringLiteral("dbeRazaoFavorecido") + QString::fromLatin1(k.sufixo));
            // Starts from J so that both outcomes can be seen: with an empty name the exit leaves
            // J alone, with a name filled in it sets F.
            c(f, "TIPO_PESSOA_FAVORECIDO")->SetAsString("J");
            c(f, "RAZAO_SOCIAL_FAVORECIDO")->Clear();
            controlEvents(nome)->DoExit(nome);
            EXPECT_EQ(c(f, "TIPO_PESSOA_FAVORECIDO")->AsString(), "J");
            c(f, "RAZAO_SOCIAL_FAVORECIDO")->SetAsString("Fulano");
            controlEvents(nome)->DoExit(nome);
            EXPECT_EQ(c(f, "TIPO_PESSOA_FAVORECIDO")->AsString(), "F");
            return mrCancel;
        });
        editor()->Q_Titulo_Modalidade->CancelUpdates();
    }
    novo(1, 399, "01", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        QWidget *cnpj = f->Controle("dbeCnpjFavorecidoHSBC");
        c(f, "FINALIDADE_DOC")->Clear();
        controlEvents(cnpj)->DoExit(cnpj);
        // The default of 20 goes only into an empty field. The second exit below finds 5 and
        // leaves it.
        EXPECT_EQ(c(f, "FINALIDADE_DOC")->AsInteger(), 20);
        c(f, "FINALIDADE_DOC")->SetAsInteger(5);
        controlEvents(cnpj)->DoExit(cnpj);
        EXPECT_EQ(c(f, "FINALIDADE_DOC")->AsInteger(), 5);
        return mrCancel;
    });
}

// The contributor's type and the IPVA instalment are offered as their code lists, CNPJ "1" on
// Banco do Brasil, Banco Real, Bradesco (CNAB 240) and every IPVA page, "2" on the other tribute
// pages; a choice stores its code. The DDA panel's fields carry their captions.
TEST_F(Tributos, ContributorAndInstalmentChoicesStoreTheirCodes)
{
    titulo(1, {{"VALOR", 1000}});
    const QStringList tipos{"CNPJ", "CPF", "NIT / PIS / PASEP", "CEI", "NB", "Nº do Título", "DEBCAD", "REFERÊNCIA"};
    // Paired by position with the captions above. The second list differs only in its first two
    // codes, so CPF is "2" with this one and "1" with the other.
    const QStringList cnpjUm{"1", "2", "3", "4", "6", "7", "8", "9"};
    const QStringList cnpjDois{"2", "1", "3", "4", "6", "7", "8", "9"};
    const QStringList parcelas{"Parcela Única com Desconto", "Parcela Única sem Desconto", "Parcela Nº 1", "Parcela Nº 2",
                               "Parcela Nº 3",               "Parcela Nº 4",               "Parcela Nº 5", "Parcela Nº 6"};
    // The two single-payment choices come first, so a caption's number is not its code: "Parcela
    // Nº 1" is stored as 3 and "Parcela Nº 6" as 8.
    const QStringList codigosParcela{"1", "2", "3", "4", "5", "6", "7", "8"};
    struct Caso {
        int banco;
        const char *leiaute, *grupo;
        const QStringList *valores;
    } casos[] = {{1, "CNAB 240", "rgTIPO_CONTRIBUINTEBBTrib", &cnpjUm},         {356, "CNAB 240", "rgTIPO_CONTRIBUINTERealTrib", &cnpjUm},
                 {237, "CNAB 240", "rgTIPO_CONTRIBUINTEBradescoTrib", &cnpjUm}, {341, "CNAB 240", "rgTIPO_CONTRIBUINTEItauTrib", &cnpjDois},
                 {33, "CNAB 240", "rgTIPO_CONTRIBUINTESantanderTrib", &cnpjDois}, {409, "CNAB 240", "rgTIPO_CONTRIBUINTEUnbTrib", &cnpjDois},
                 {341, "CNAB 240", "rgTIPO_CONTRIBUINTEItauIpva", &cnpjUm},     {33, "CNAB 240", "rgTIPO_CONTRIBUINTESantanderIpva", &cnpjUm}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.grupo);
        novo(1, caso.banco, "01", QString::fromLatin1(caso.leiaute), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            // Found by its object name, which differs by bank and page. A missing group is
            // reported and only that case ends, so the loop goes on to the rest.
            auto *g = f->findChild<TDBRadioGroup *>(QString::fromLatin1(caso.grupo));
            if (!g) {
                ADD_FAILURE() << "no group";
                return mrCancel;
            }
            EXPECT_EQ(g->Items(), tipos);
            EXPECT_EQ(g->Values, *caso.valores);
            // "CPF" chosen: its code on this page.
            g->findChildren<QRadioButton *>().at(1)->click();
            // The button at position 1 is CPF, and its stored code must come from the same
            // position in the page's value list.
            EXPECT_EQ(c(f, "TIPO_CONTRIBUINTE")->AsString(), caso.valores->at(1));
            return mrCancel;
        });
    }
    // The IPVA instalments: DPVAT first on Itaú and Bradesco; Santander enters the new registry
    // number and no instalment.
    struct Ipva {
        int banco;
        const char *sufixo;
        bool dpvat;
    } ipvas[] = {{341, "Itau", true}, {237, "Bradesco", true}, {356, "Real", false}};
    for (const Ipva &i : ipvas) {
        SCOPED_TRACE(i.sufixo);
        novo(1, i.banco, "25", "CNAB 240", [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            auto *g = f->findChild<TDBRadioGroup *>(QStringLiteral("rgNUMERO_PARCELA_NOTIFICACAO") + i.sufixo + "Ipva");
            if (!g) {
                ADD_FAILURE() << "no instalments";
                return mrCancel;
            }
            QStringList itens = parcelas, valores = codigosParcela;
            // The extra choice goes to the front of both lists, which keeps captions and codes in
            // step. It takes code 0, so the instalments keep theirs.
            if (i.dpvat) {
                itens.prepend("Pagamento de DPVAT");
                valores.prepend("0");
            }
            EXPECT_EQ(g->Items(), itens);
            EXPECT_EQ(g->Values, valores);
            g->findChildren<QRadioButton *>().last()->click();
            // The last button is "Parcela Nº 6" with or without the extra first entry, so the
            // stored code is 8 for all three banks.
            EXPECT_EQ(c(f, "NUMERO_PARCELA_NOTIFICACAO")->AsString(), "8");
            EXPECT_NE(f->findChild<QWidget *>(QStringLiteral("dbeRENAVAM") + i.sufixo + "Ipva"), nullptr);
            return mrCancel;
        });
    }
    // Looked up on the form without opening a Santander sheet, since only the existence of the
    // controls matters here.
    EXPECT_NE(form()->findChild<QWidget *>("dbeNOVO_RENAVAMSantanderIpva"), nullptr);
    EXPECT_EQ(form()->findChild<QWidget *>("rgNUMERO_PARCELA_NOTIFICACAOSantanderIpva"), nullptr);
    // The DDA panel's captions.
    QStringList rotulos;
    // If the panel is missing the list stays empty and the comparison below fails, so no separate
    // check is needed. The labels are compared in the order in which the panel returns its
    // children.
    if (QWidget *p14 = form()->findChild<QWidget *>("Panel14"))
        for (TLabel *l : p14->findChildren<TLabel *>())
            rotulos << l->text();
    EXPECT_EQ(rotulos, (QStringList{"Moeda", "Campo Livre", "Dígito Código Barra", "Reconhecimento Dívida", "Código Motivo Alegação"}));
}

}  // namespace
