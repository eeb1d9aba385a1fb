#include "layouts/U_ImpressaoNotaSaidaMasquedo.h"

#include "billing/U_nota_faturada.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "module/Library.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Dialogs.h"

#include <vector>

namespace {

struct Pos {
    int linha = 0;
    int coluna = 0;
};

// Where each block of one Masquedo form goes.
struct Formulario {
    QString tag;
    int linhas, colunas;
    bool despacho;            // hands notes of companies 4 and 5 to the plant forms
    int colTexto, pedaco;     // text column of the body and piece width of the observations
    Pos numero, marca, natureza, operacao, nome, documento, emissao, endereco, bairro, cep, saida, cidade, fone, uf, inscricao, hora;
    bool naturezaComp17;
    bool extenso;             // amount in words from line 25 and titles below it
    std::vector<Pos> titulos; // fixed title slots (number column; date and value follow)
    int colData, colValor;    // offsets of the title columns from the number column
    int linhaCorpo;           // the line above the first body line
    // Product columns: code, description, quantity, classification (0: none), situation, unit,
    // weight, unit value, total, ICMS rate.
    int cCod, cDesc, cQtd, cClas, cCst, cUn, cPeso, cUnit, cTotal, cAliq;
    int linhaTotais1, linhaTotais2;
    int tCol[5];
    bool substituicaoZero;
    Pos transp, tipoFrete, placa, cgcTransp, endTransp, cidTransp, ufTransp, ieTransp, volumes, especie, marcaVol, bruto, liquido;
    Pos pedido, suframa;
    Pos produtor;
    int pedacoProdutor;       // 0: one line
    int linhaResumo;
    int rCol[5];
    int largObs;
    int linhaPauta;           // "Pauta Fiscal:" line; heading on the next, products on the four after
    int pCol[3][2];
    int linhaClass;
    int clCol[4];
    Pos motorista;
    int corteMotorista;
    int linhaCanhoto;
    int cData, cCliente, corteCliente, cValor, cNumero;
    bool segundaLista;
};

Formulario masquedo()
{
    Formulario f{};
    f.tag = QStringLiteral("7780");
    f.linhas = 86;
    f.colunas = 160;
    f.despacho = true;
    f.colTexto = 11;
    f.pedaco = 143;
    f.numero = {4, 98};
    f.marca = {6, 98};
    f.natureza = {12, 1};
    f.operacao = {12, 51};
    f.nome = {16, 1};
    f.documento = {16, 96};
    f.emissao = {16, 140};
    f.endereco = {19, 1};
    f.bairro = {19, 83};
    f.cep = {19, 112};
    f.saida = {19, 140};
    f.cidade = {21, 1};
    f.fone = {21, 61};
    f.uf = {21, 89};
    f.inscricao = {21, 96};
    f.hora = {21, 140};
    f.naturezaComp17 = true;
    f.extenso = true;
    f.colData = 22;
    f.colValor = 44;
    f.linhaCorpo = 32;
    f.cCod = 1, f.cDesc = 11, f.cQtd = 60, f.cClas = 69, f.cCst = 76, f.cUn = 84, f.cPeso = 97, f.cUnit = 113, f.cTotal = 135, f.cAliq = 149;
    f.linhaTotais1 = 56;
    f.linhaTotais2 = 59;
    int t[5] = {19, 50, 85, 115, 145};
    std::copy(t, t + 5, f.tCol);
    f.transp = {63, 2}, f.tipoFrete = {63, 95}, f.placa = {63, 100}, f.cgcTransp = {63, 126};
    f.endTransp = {65, 2}, f.cidTransp = {65, 90}, f.ufTransp = {65, 120}, f.ieTransp = {65, 126};
    f.volumes = {68, 11}, f.especie = {68, 20}, f.marcaVol = {68, 51}, f.bruto = {68, 120}, f.liquido = {68, 146};
    f.pedido = {70, 23};
    f.suframa = {73, 2};
    f.produtor = {71, 2};
    f.pedacoProdutor = 0;
    f.linhaResumo = 72;
    int r[5] = {81, 90, 103, 128, 145};
    std::copy(r, r + 5, f.rCol);
    f.largObs = 22;
    f.linhaPauta = 72;
    int p[3][2] = {{2, 11}, {26, 35}, {50, 59}};
    std::copy(&p[0][0], &p[0][0] + 6, &f.pCol[0][0]);
    f.linhaClass = 77;
    int c[4] = {84, 100, 116, 132};
    std::copy(c, c + 4, f.clCol);
    f.motorista = {78, 2};
    f.corteMotorista = 80;
    f.linhaCanhoto = 86;
    f.cData = 0, f.cCliente = 36, f.corteCliente = 60, f.cValor = 104, f.cNumero = 0;
    f.segundaLista = false;
    return f;
}

Formulario velquira()
{
    Formulario f{};
    f.tag = QStringLiteral("7889");
    f.linhas = 96;
    f.colunas = 150;
    f.despacho = false;
    f.colTexto = 16;
    f.pedaco = 122;
    f.numero = {3, 120};
    f.marca = {3, 87};
    f.natureza = {8, 5};
    f.operacao = {8, 48};
    f.nome = {11, 5};
    f.documento = {11, 92};
    f.emissao = {11, 123};
    f.endereco = {13, 5};
    f.bairro = {13, 81};
    f.cep = {13, 104};
    f.saida = {13, 123};
    f.cidade = {15, 5};
    f.fone = {15, 61};
    f.uf = {15, 83};
    f.inscricao = {15, 92};
    f.hora = {15, 123};
    f.naturezaComp17 = false;
    f.extenso = false;
    f.titulos = {{17, 12}, {17, 79}, {18, 12}, {18, 79}, {19, 79}};
    f.colData = 26;
    f.colValor = 45;
    f.linhaCorpo = 21;
    f.cCod = 6, f.cDesc = 16, f.cQtd = 68, f.cClas = 0, f.cCst = 78, f.cUn = 82, f.cPeso = 91, f.cUnit = 104, f.cTotal = 122, f.cAliq = 134;
    f.linhaTotais1 = 43;
    f.linhaTotais2 = 45;
    int t[5] = {21, 46, 75, 101, 126};
    std::copy(t, t + 5, f.tCol);
    f.substituicaoZero = true;
    f.transp = {48, 5}, f.tipoFrete = {48, 89}, f.placa = {48, 92}, f.cgcTransp = {48, 120};
    f.endTransp = {50, 5}, f.cidTransp = {50, 74}, f.ufTransp = {50, 102}, f.ieTransp = {50, 120};
    f.volumes = {52, 11}, f.especie = {52, 32}, f.marcaVol = {52, 52}, f.bruto = {52, 100}, f.liquido = {52, 120};
    f.pedido = {54, 30};
    f.suframa = {55, 5};
    f.produtor = {55, 5};
    f.pedacoProdutor = 48;
    f.linhaResumo = 55;
    int r[5] = {54, 63, 76, 95, 111};
    std::copy(r, r + 5, f.rCol);
    f.largObs = 18;
    f.linhaPauta = 56;
    int p[3][2] = {{5, 14}, {32, 41}, {59, 68}};
    std::copy(&p[0][0], &p[0][0] + 6, &f.pCol[0][0]);
    f.linhaClass = 62;
    int c[4] = {54, 70, 86, 102};
    std::copy(c, c + 4, f.clCol);
    f.motorista = {63, 5};
    f.corteMotorista = 100;
    f.linhaCanhoto = 66;
    f.cData = 20, f.cCliente = 36, f.corteCliente = 52, f.cValor = 90, f.cNumero = 118;
    f.segundaLista = true;
    return f;
}

Formulario pescoba()
{
    Formulario f = velquira();
    f.tag = QStringLiteral("7926");
    f.numero = {2, 120};
    f.marca = {2, 85};
    f.natureza = {7, 5};
    f.operacao = {7, 47};
    f.nome = {10, 5};
    f.documento = {11, 88};
    f.emissao = {11, 123};
    f.endereco = {12, 5};
    f.bairro = {13, 81};
    f.cep = {13, 103};
    f.saida = {13, 123};
    f.cidade = {14, 5};
    f.fone = {15, 61};
    f.uf = {15, 81};
    f.inscricao = {15, 92};
    f.hora = {15, 123};
    f.titulos = {{17, 12}, {17, 79}, {18, 12}, {18, 79}};
    f.linhaCorpo = 20;
    f.cCod = 6, f.cDesc = 16, f.cQtd = 72, f.cCst = 83, f.cUn = 87, f.cPeso = 91, f.cUnit = 100, f.cTotal = 118, f.cAliq = 133;
    f.linhaTotais1 = 39;
    f.linhaTotais2 = 41;
    f.transp = {45, 5}, f.tipoFrete = {45, 89}, f.placa = {45, 92}, f.cgcTransp = {45, 120};
    f.endTransp = {46, 5}, f.cidTransp = {47, 74}, f.ufTransp = {47, 102}, f.ieTransp = {47, 120};
    f.volumes = {48, 11}, f.especie = {48, 32}, f.marcaVol = {48, 52}, f.bruto = {49, 100}, f.liquido = {49, 120};
    f.pedido = {50, 30};
    f.produtor = {51, 5};
    f.linhaResumo = 51;
    f.linhaClass = 59;
    f.motorista = {61, 5};
    f.linhaCanhoto = 64;
    f.segundaLista = false;
    return f;
}

const QString kMoeda = QStringLiteral("###,###,##0.00");

QString valor(double v) { return FormatFloat(kMoeda, v); }
QString data(TField *f) { return f->IsNull() ? QString() : f->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")); }

// The printed number of a title: the form number followed by its old number from the first "-".
QString numeroTitulo(double nota, const QString &antigo)
{
    const int traco = antigo.indexOf(QLatin1Char('-'));
    return QString::number(qint64(nota)) + (traco < 0 ? QString() : antigo.mid(traco));
}

QString documento(const QString &tipo, const QString &d)
{
    if (tipo == QLatin1String("E"))
        return QStringLiteral("00.000.000/0000-00");
    if (tipo == QLatin1String("J"))
        return d.mid(0, 2) + '.' + d.mid(2, 3) + '.' + d.mid(5, 3) + '/' + d.mid(8, 4) + '-' + d.mid(12, 2);
    return d.mid(0, 3) + '.' + d.mid(3, 3) + '.' + d.mid(6, 3) + '-' + d.mid(9, 2);
}

class Impressao {
public:
    Impressao(TF_Nota_Faturada *form, Formulario f) : F(form), L(std::move(f)), P(form->RDprint) {}

    void executa();

private:
    TF_Nota_Faturada *F;
    Formulario L;
    TRDprint *P;
    int linha = 0;
    int corpo = 0;

    TField *n(const QString &c) const { return F->Q_Imprime_Nota->FieldByName(c); }
    QString s(const QString &c) const { return n(c)->AsString(); }
    double d(const QString &c) const { return n(c)->AsFloat(); }
    void imp(Pos p, const QString &t) { P->Imp(p.linha, p.coluna, t); }

    void imprimeObservacao(const QString &texto);
    void imprimeTextoLinhas(const QString &texto);
    void nota(const Formulario &form);
    double proximoNumero(bool trava);
    void adicionais(bool suframa);
    void segundaLista();
};

void Impressao::imprimeObservacao(const QString &texto)
{
    const QString t = JuntaLinhas(texto);
    for (int i = 0; i < 3; ++i) {
        const QString pedaco = t.mid(i * L.pedaco, L.pedaco);
        if (pedaco.isEmpty())
            continue;
        P->Imp(linha, L.colTexto, pedaco);
        ++linha;
        ++corpo;
    }
}

void Impressao::imprimeTextoLinhas(const QString &texto)
{
    QString t = TiraAcentos(texto);
    if (!t.contains(QLatin1Char('\r'))) {
        P->Imp(linha, L.colTexto, t);
        return;
    }
    t.remove(QLatin1Char('\n'));
    const QStringList partes = t.split(QLatin1Char('\r'));
    for (int i = 0; i < partes.size(); ++i) {
        P->Imp(linha, L.colTexto, partes[i]);
        if (i + 1 < partes.size()) {
            ++linha;
            ++corpo;
        }
    }
}

double Impressao::proximoNumero(bool trava)
{
    if (trava) {
        // Taken before the number is read and held until the note's write-back commits, so two
        // workstations never read the same number.
        auto lock = NovaConsulta(QStringLiteral("UPDATE /*PRG#%1*/ NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = SEQUENCIA_NOTA\n"
                                                " WHERE CODIGO_EMPRESA = :empresa").arg(L.tag));
        lock->ParamByName(QStringLiteral("empresa"))->SetAsFloat(d(QStringLiteral("CODIGO_EMPRESA")));
        lock->ExecSQL();
    }
    auto q = NovaConsulta(QStringLiteral("Select /*PRG#%1*/ Max(sequencia_nota) + 1 proxima_nota\n"
                                         "from novra_mat.nota_saida_sequencia\n"
                                         "where codigo_empresa = :empresa").arg(L.tag));
    q->ParamByName(QStringLiteral("empresa"))->SetAsFloat(d(QStringLiteral("CODIGO_EMPRESA")));
    q->Open();
    return q->FieldByName(QStringLiteral("proxima_nota"))->AsFloat();
}

void Impressao::executa()
{
    P->TamanhoQteLinhas = L.linhas;
    P->TamanhoQteColunas = L.colunas;
    P->TamanhoQteLPP = TLpp::Oito;
    P->FonteTamanhoPadrao = TFonteTamanho::S20cpp;
    P->UsaGerenciadorImpr = true;
    P->Descartar();
    TQuery *q = F->Q_Imprime_Nota;
    q->Close();
    q->SQL.Clear();
    q->SQL.SetText(F->sql_impressao);
    q->SQL.Add(QStringLiteral(" AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0)"));
    q->SQL.Add(QStringLiteral(" ORDER BY NOTA_SAIDA.NOTA_SAIDA"));
    q->Open();
    try {
        for (q->First(); !q->Eof(); q->Next()) {
            // Each note goes on the form of its own company.
            const int empresa = int(d(QStringLiteral("CODIGO_EMPRESA")));
            if (L.despacho && empresa == 4)
                nota(velquira());
            else if (L.despacho && empresa == 5)
                nota(pescoba());
            else
                nota(L);
        }
    } catch (...) {
        P->Descartar();
        q->Close();
        throw;
    }
    q->Close();
}

void Impressao::nota(const Formulario &form)
{
    const Formulario guardado = L;
    L = form;
    struct Restaura {
        Impressao *i;
        Formulario f;
        ~Restaura() { i->L = f; }
    } restaura{this, guardado};

    P->TamanhoQteLinhas = L.linhas;
    P->TamanhoQteColunas = L.colunas;
    P->Abrir();
    P->Setup();  // a cancel raises the form's silent abort
    const bool preview = P->OpcoesPreview.Preview;
    P->OpcoesPreview.BotaoImprimir = preview ? TBotaoImprimir::Inativo : TBotaoImprimir::Ativo;
    const bool grava = !preview && s(QStringLiteral("SITUACAO")) != QLatin1String("I");

    TDatabase *db = F->Q_Imprime_Nota->database();
    bool transacao = false;
    try {
        if (F->controla_formulario == 0) {
            if (grava && !db->InTransaction()) {
                db->StartTransaction();
                transacao = true;
            }
            F->numero_nota_inicial = proximoNumero(grava);
        }
        const double numero = F->numero_nota_inicial;
        P->ImpF(L.numero.linha, L.numero.coluna, FormatFloat(QStringLiteral("000000"), numero), TFonte::expandido);
        imp(L.marca, QStringLiteral("XX"));
        const QString natureza = s(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO")).left(40);
        if (L.naturezaComp17)
            P->ImpF(L.natureza.linha, L.natureza.coluna, natureza, TFonte::comp17);
        else
            imp(L.natureza, natureza);
        const QString op = s(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).trimmed();
        imp(L.operacao, op.left(1) + QLatin1Char('.') + op.mid(1, 15));
        const QString tipo = s(QStringLiteral("TIPO_PESSOA"));
        imp(L.nome, s(QStringLiteral("NOME_CLIENTE")));
        imp(L.documento, documento(tipo, s(QStringLiteral("CGC_CLIENTE"))));
        imp(L.emissao, data(n(QStringLiteral("DATA_EMISSAO"))));
        imp(L.endereco, s(QStringLiteral("ENDERECO_CLIENTE")));
        imp(L.bairro, s(QStringLiteral("BAIRRO_CLIENTE")));
        imp(L.cep, s(QStringLiteral("CEP_CLIENTE")));
        imp(L.saida, data(n(QStringLiteral("DATA_SAIDA"))));
        imp(L.cidade, s(QStringLiteral("CIDADE_CLIENTE")));
        imp(L.fone, s(QStringLiteral("FONE_CLIENTE")));
        imp(L.uf, s(QStringLiteral("UF_CLIENTE")));
        imp(L.inscricao, tipo == QLatin1String("E") ? QStringLiteral("ISENTO") : s(QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE")));
        imp(L.hora, s(QStringLiteral("HORA_SAIDA")));

        const bool suframa = d(QStringLiteral("VALIDA_SUFRAMA")) != 0 && !n(QStringLiteral("SUFRAMA"))->IsNull() &&
                             !n(QStringLiteral("DATA_VALIDADE_SUFRAMA"))->IsNull() &&
                             n(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date() <= n(QStringLiteral("DATA_VALIDADE_SUFRAMA"))->AsDateTime().date();
        const double chave = d(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));

        // Amount in words and titles.
        linha = 25;
        if (L.extenso) {
            F->Extenso1->SetValue(d(QStringLiteral("VALOR_TOTAL")));
            F->extenso = F->Extenso1->Text().toUpper();
            for (int i = 0; i < 3; ++i) {
                const QString pedaco = TiraAcentos(F->extenso.mid(i * 80, 80));
                if (pedaco.isEmpty())
                    continue;
                linha = 25 + i;
                P->Imp(linha, 14, pedaco);
            }
        }
        F->Q_Fatura->Close();
        F->Q_Fatura->ParamByName(QStringLiteral("Sequencial_Nota_Saida"))->SetAsFloat(chave);
        F->Q_Fatura->Open();
        const int maximo = L.extenso ? 5 : int(L.titulos.size());
        int t = 0;
        for (F->Q_Fatura->First(); !F->Q_Fatura->Eof() && t < maximo; F->Q_Fatura->Next(), ++t) {
            const Pos p = L.extenso ? Pos{linha + t, 101} : L.titulos[size_t(t)];
            P->Imp(p.linha, p.coluna, numeroTitulo(numero, F->Q_Fatura->FieldByName(QStringLiteral("numero_titulo"))->AsString()));
            P->Imp(p.linha, p.coluna + L.colData, data(F->Q_Fatura->FieldByName(QStringLiteral("data_vencimento"))));
            P->Imp(p.linha, p.coluna + L.colValor, AlinhaDireita(valor(F->Q_Fatura->FieldByName(QStringLiteral("valor"))->AsFloat()), 10));
        }

        // Body.
        TQuery *it = F->Q_Item_Nota;
        it->Close();
        it->SQL.Clear();
        it->SQL.SetText(F->Q_Item_Nota_Frig->SQL.Text());
        it->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(chave);
        it->Open();
        linha = L.linhaCorpo;
        corpo = 0;
        int tipoFrete = 0;
        for (it->First(); !it->Eof(); it->Next()) {
            ++linha;
            ++corpo;
            auto f = [it](const char *c) { return it->FieldByName(QString::fromLatin1(c)); };
            if (!f("CODIGO_PRODUTO")->IsNull()) {
                P->Imp(linha, L.cCod, F->RetRec(FormatFloat(QStringLiteral("#######"), f("CODIGO_PRODUTO")->AsFloat()), 7));
                P->Imp(linha, L.cDesc, f("DESCRICAO")->AsString().left(40));
                const QString qtd = F->RetRec(FormatFloat(QStringLiteral("00#.###"), f("QUANTIDADE")->AsFloat()), 7);
                if (f("QUANTIDADE")->AsFloat() != 0)
                    P->Imp(linha, L.cQtd, qtd);
                if (L.cClas)
                    P->Imp(linha, L.cClas, f("CODIGO_CLASSIFICACAO")->AsString().left(5));
                P->Imp(linha, L.cCst, f("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
                P->Imp(linha, L.cUn, f("CODIGO_UNIDADE_MEDIDA")->AsString().left(3));
                P->Imp(linha, L.cPeso, f("CODIGO_UNIDADE_MEDIDA_FATURAM")->IsNull()
                                           ? F->RetRec(FormatFloat(QStringLiteral("#####.00"), f("PESO_LIQUIDO")->AsFloat()), 7)
                                           : qtd);
                P->Imp(linha, L.cUnit, F->RetRec(valor(f("VALOR_UNITARIO")->AsFloat()), 10));
                P->Imp(linha, L.cTotal, F->RetRec(valor(f("TOTAL_ITEM")->AsFloat()), 10));
                if (!suframa)
                    P->Imp(linha, L.cAliq, FormatFloat(QStringLiteral("#0.0"), f("ALIQUOTA_ICMS")->AsFloat()));
            } else if (f("OBSERVACAO_CORPO")->IsNull()) {
                P->Imp(linha, L.colTexto, f("DESCRICAO")->AsString().left(50));
                if (f("TOTAL_ITEM")->AsFloat() > 0)
                    P->Imp(linha, L.cTotal, F->RetRec(valor(f("TOTAL_ITEM")->AsFloat()), 10));
            } else {
                imprimeTextoLinhas(f("OBSERVACAO_CORPO")->AsString());
                if (f("DESCONTO_SUFRAMA")->AsFloat() != 0)
                    P->Imp(linha, L.cTotal, F->RetRec(valor(f("DESCONTO_SUFRAMA")->AsFloat()), 10));
            }
            if (!f("TIPO_FRETE")->IsNull())
                tipoFrete = f("TIPO_FRETE")->AsInteger();
        }
        ++linha;
        TQuery *ob = F->Q_Observacao;
        ob->Close();
        ob->SQL.Clear();
        const bool simples = F->Q_VerificaMarchant->Active() && F->Q_VerificaDistribuicao->Active() &&
                             F->Q_VerificaMarchant->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() <= 0 &&
                             F->Q_VerificaDistribuicao->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() <= 0;
        ob->SQL.SetText((simples ? F->Q_Observacao_MetodoC : F->Q_ObservacaoMarchant)->SQL.Text());
        ob->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(chave);
        ob->Open();
        for (ob->First(); !ob->Eof(); ob->Next())
            imprimeObservacao(ob->FieldByName(QStringLiteral("OBSERVACAO"))->AsString());
        if (corpo < 19)
            ++linha;
        if (d(QStringLiteral("FRETE")) > 0) {
            ++corpo;
            P->Imp(linha, L.colTexto, QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ") +
                                          FormatFloat(QStringLiteral("#,###,##0.00"), d(QStringLiteral("FRETE"))));
        }
        if (corpo > 20) {
            MessageBox(QStringLiteral("A nota possui mais itens que o permitido!"), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
            Abort();
        }

        // Totals and taxes.
        F->Q_Parametros->Close();
        F->Q_Parametros->ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(EmpresaAtual().toDouble());
        F->Q_Parametros->Open();
        F->Q_Frete->Close();
        F->Q_Frete->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(chave);
        F->Q_Frete->ParamByName(QStringLiteral("tipo_frete"))->SetAsInteger(tipoFrete);
        F->Q_Frete->Open();
        const bool semFrete = (F->Q_Parametros->IsEmpty() || F->Q_Parametros->FieldByName(QStringLiteral("IMPRIME_FRETE_NOTA"))->AsInteger() == 0) &&
                              (F->Q_Frete->IsEmpty() || F->Q_Frete->FieldByName(QStringLiteral("tipo_frete"))->AsInteger() != 1);
        const double totais1[5] = {d(QStringLiteral("BASE_ICMS")), d(QStringLiteral("IMPOSTO_ICMS")),
                                   L.substituicaoZero ? 0 : d(QStringLiteral("BASE_ICMS_SUBSTITUICAO")),
                                   L.substituicaoZero ? 0 : d(QStringLiteral("IMPOSTO_ICMS_SUBSTITUICAO")), d(QStringLiteral("TOTAL_PRODUTOS"))};
        for (int i = 0; i < 5; ++i)
            P->Imp(L.linhaTotais1, L.tCol[i], valor(totais1[i]));
        P->Imp(L.linhaTotais2, L.tCol[0], semFrete ? QStringLiteral("0,00") : valor(d(QStringLiteral("FRETE"))));
        P->Imp(L.linhaTotais2, L.tCol[1], QStringLiteral("0,00"));
        P->Imp(L.linhaTotais2, L.tCol[2], valor(d(QStringLiteral("DESPESAS_ACESSORIAS"))));
        P->Imp(L.linhaTotais2, L.tCol[3], valor(d(QStringLiteral("VALOR_TOTAL_IPI"))));
        P->Imp(L.linhaTotais2, L.tCol[4], valor(d(QStringLiteral("VALOR_TOTAL"))));

        // Carrier and volumes.
        imp(L.transp, s(QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")));
        imp(L.tipoFrete, s(QStringLiteral("TIPO_FRETE")));
        if (L.naturezaComp17)
            P->ImpF(L.placa.linha, L.placa.coluna, s(QStringLiteral("PLACA_VEICULO")), TFonte::comp12);
        else
            imp(L.placa, s(QStringLiteral("PLACA_VEICULO")));
        imp(L.cgcTransp, s(QStringLiteral("CGC_TRANSPORTADORA")));
        imp(L.endTransp, s(QStringLiteral("ENDERECO_TRANSPORTADORA")));
        imp(L.cidTransp, s(QStringLiteral("CIDADE_TRANSPORTADORA")));
        imp(L.ufTransp, s(QStringLiteral("UF_TRANSPORTADORA")));
        imp(L.ieTransp, s(QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")));
        if (d(QStringLiteral("QUANTIDADE_VOLUMES")) != 0)
            imp(L.volumes, s(QStringLiteral("QUANTIDADE_VOLUMES")));
        imp(L.especie, s(QStringLiteral("ESPECIE_VOLUMES")));
        imp(L.marcaVol, s(QStringLiteral("MARCA")));
        imp(L.bruto, FormatFloat(QStringLiteral("###.00"), d(QStringLiteral("PESO_BRUTO"))));
        imp(L.liquido, FormatFloat(QStringLiteral("###.00"), d(QStringLiteral("PESO_LIQUIDO"))));

        adicionais(suframa);

        // Receipt stub.
        if (L.cData)
            P->Imp(L.linhaCanhoto, L.cData, data(n(QStringLiteral("DATA_EMISSAO"))));
        P->Imp(L.linhaCanhoto, L.cCliente, (QStringLiteral("Cliente: ") + s(QStringLiteral("NOME_CLIENTE"))).left(L.corteCliente));
        P->Imp(L.linhaCanhoto, L.cValor, QStringLiteral("Valor Total: ") + valor(d(QStringLiteral("VALOR_TOTAL"))));
        if (L.cNumero)
            P->ImpF(L.linhaCanhoto, L.cNumero, FormatFloat(QStringLiteral("000000"), numero), TFonte::expandido);
        if (L.segundaLista)
            segundaLista();

        // The paper first: a note the printer refused is not marked printed.
        P->Fechar();
        if (grava) {
            TQuery *w = F->Q_Atualiza_NotaC;
            w->Close();
            w->ParamByName(QStringLiteral("nota"))->SetAsInteger(int(numero));
            w->ParamByName(QStringLiteral("empresa"))->SetAsFloat(d(QStringLiteral("CODIGO_EMPRESA")));
            w->ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(d(QStringLiteral("SEQUENCIAL_PEDIDO")));
            w->ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(chave);
            w->ParamByName(QStringLiteral("serie"))->SetAsString(s(QStringLiteral("SERIE_CATEGORIA")));
            w->ParamByName(QStringLiteral("especie"))->SetAsString(s(QStringLiteral("ESPECIE_CATEGORIA")));
            w->ExecSQL();
            if (F->controla_formulario > 0)
                F->numero_nota_inicial += 1;
        }
        if (transacao && db->InTransaction())
            db->Commit();
    } catch (...) {
        if (transacao && db->InTransaction())
            db->Rollback();
        throw;
    }
}

void Impressao::adicionais(bool suframa)
{
    const double chave = d(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
    P->Imp(L.pedido.linha, L.pedido.coluna, QStringLiteral("Pedido No. - ") + s(QStringLiteral("NUMERO_PEDIDO")));
    int linhaProdutor = L.produtor.linha;
    if (suframa) {
        imp(L.suframa, QStringLiteral("CADASTRO SUFRAMA Nº ") + s(QStringLiteral("SUFRAMA")));
        if (L.suframa.linha == linhaProdutor && L.suframa.coluna == L.produtor.coluna)
            ++linhaProdutor;
    }
    // The producer of this note, from its own company.
    if (!n(QStringLiteral("SIF"))->IsNull()) {
        const int empresa = int(d(QStringLiteral("CODIGO_EMPRESA")));
        const QString produtor = empresa == 2   ? QStringLiteral("FRIGORIFICO TERVALDO S/A")
                                 : empresa == 6 ? QStringLiteral("IND. COM. ALIM. QUIRANTE LTDA")
                                                : s(QStringLiteral("RAZAO_SOCIAL_EMPRESA"));
        const QString texto = JuntaLinhas(QStringLiteral("MERCADORIA PRODUZIDA POR ") + produtor + QStringLiteral(" SIF ") + s(QStringLiteral("SIF")));
        if (L.pedacoProdutor == 0) {
            P->Imp(linhaProdutor, L.produtor.coluna, texto);
        } else {
            for (int i = 0, l = linhaProdutor; i < 3; ++i) {
                const QString pedaco = texto.mid(i * L.pedacoProdutor, L.pedacoProdutor);
                if (!pedaco.isEmpty())
                    P->Imp(l++, L.produtor.coluna, pedaco);
            }
        }
    }
    const bool exterior = s(QStringLiteral("UF_CLIENTE")).isEmpty();
    if (!suframa && !exterior) {
        if (!F->Q_Parametros->IsEmpty() && F->Q_Parametros->FieldByName(QStringLiteral("PERCENTUAL_BASE"))->AsFloat() == 0) {
            F->Q_Resumo->Close();
            F->Q_Resumo->ParamByName(QStringLiteral("Sequencial_nota_saida"))->SetAsFloat(chave);
            F->Q_Resumo->Open();
            int l = L.linhaResumo;
            for (F->Q_Resumo->First(); !F->Q_Resumo->Eof(); F->Q_Resumo->Next(), ++l) {
                const double op = F->Q_Resumo->FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->AsFloat();
                const QString codigo = op == qint64(op) ? QString::number(qint64(op)) : QString::number(op, 'f', 1);
                P->Imp(l, L.rCol[0], AlinhaDireita(codigo, 7));
                P->Imp(l, L.rCol[1], AlinhaDireita(FormatFloat(QStringLiteral("#,###,##0.00"), F->Q_Resumo->FieldByName(QStringLiteral("BASE_CALCULO"))->AsFloat()), 12));
                P->Imp(l, L.rCol[2], AlinhaEsquerda(F->Q_Resumo->FieldByName(QStringLiteral("OBSERVACAO"))->AsString(), L.largObs));
                P->Imp(l, L.rCol[3], AlinhaDireita(FormatFloat(QStringLiteral("#,###,##0.00"), F->Q_Resumo->FieldByName(QStringLiteral("IMPOSTO_DEBITADO"))->AsFloat()), 12));
                P->Imp(l, L.rCol[4], FormatFloat(QStringLiteral("##0.00"), F->Q_Resumo->FieldByName(QStringLiteral("ALIQUOTA"))->AsFloat()));
            }
        }
        auto tabela = NovaConsulta(QStringLiteral("SELECT /*PRG#%1*/ C.tabela_pauta\nFROM novra.config_novra C").arg(L.tag));
        tabela->Open();
        const double pauta = tabela->IsEmpty() ? 0 : tabela->FieldByName(QStringLiteral("tabela_pauta"))->AsFloat();
        int contados = 0;
        TQuery *it = F->Q_Item_Nota;
        for (it->First(); !it->Eof() && contados < 12; it->Next()) {
            if (it->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->IsNull())
                continue;
            F->Q_VerificaPauta->Close();
            F->Q_VerificaPauta->ParamByName(QStringLiteral("Sequencial_Produto"))->SetAsFloat(it->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsFloat());
            F->Q_VerificaPauta->ParamByName(QStringLiteral("Sequencial_Tabela_Preco"))->SetAsFloat(pauta);
            F->Q_VerificaPauta->Open();
            if (F->Q_VerificaPauta->IsEmpty())
                continue;
            const double preco = F->Q_VerificaPauta->FieldByName(QStringLiteral("PRECO"))->AsFloat();
            if (preco <= it->FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat())
                continue;
            const int bloco = contados / 4;
            if (contados == 0)
                P->Imp(L.linhaPauta, L.pCol[0][0], QStringLiteral("Pauta Fiscal:"));
            if (contados % 4 == 0)
                P->Imp(L.linhaPauta + 1, L.pCol[bloco][0], QStringLiteral("Produto   Valor Pauta"));
            const int l = L.linhaPauta + 2 + contados % 4;
            P->Imp(l, L.pCol[bloco][0], AlinhaDireita(it->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString(), 7));
            P->Imp(l, L.pCol[bloco][1], AlinhaDireita(FormatFloat(QStringLiteral("#,###,##0.00"), preco), 12));
            ++contados;
        }
    }
    auto cf = NovaConsulta(QStringLiteral(" SELECT /*PRG#%1*/ DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, \n"
                                          "CF.CODIGO_NCM Classificacao_Fiscal\n"
                                          "  FROM NOVRA_FIS.CLASSIFICACAO_FISCAL CF\n"
                                          "  JOIN NOVRA_VEN.PRODUTO P ON P.ID_CLASSIFICACAO_FISCAL = CF.ID_CLASSIFICACAO_FISCAL\n"
                                          "  JOIN NOVRA_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
                                          " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
                                          " ORDER BY 1, 2").arg(L.tag));
    cf->ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsFloat(chave);
    cf->Open();
    int i = 0;
    for (cf->First(); !cf->Eof() && i < 8; cf->Next(), ++i)
        P->Imp(L.linhaClass + i / 4, L.clCol[i % 4],
               cf->FieldByName(QStringLiteral("Codigo_Classificacao"))->AsString() + QLatin1Char('-') + cf->FieldByName(QStringLiteral("Classificacao_Fiscal"))->AsString());
    auto mot = NovaConsulta(QStringLiteral(" SELECT /*PRG#%1*/ R.SEQUENCIAL_ROMANEIO, \n"
                                           "R.CODIGO_MOTORISTA, F.NOME NOME_MOTORISTA\n"
                                           "  FROM NOVRA_VEN.ROMANEIO R JOIN NOVRA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA\n"
                                           " WHERE R.SEQUENCIAL_ROMANEIO = :romaneio").arg(L.tag));
    mot->ParamByName(QStringLiteral("romaneio"))->SetAsFloat(d(QStringLiteral("SEQUENCIAL_ROMANEIO")));
    mot->Open();
    if (!mot->IsEmpty())
        imp(L.motorista, (QStringLiteral("Motorista: ") + mot->FieldByName(QStringLiteral("NOME_MOTORISTA"))->AsString()).left(L.corteMotorista));
}

void Impressao::segundaLista()
{
    const QString nome = s(QStringLiteral("NOME_CLIENTE"));
    P->Imp(70, 11, nome.left(52));
    P->Imp(70, 75, (s(QStringLiteral("SEQUENCIAL_ROMANEIO")) + QLatin1Char('/') + FormatFloat(QStringLiteral("000000"), F->numero_nota_inicial)).left(52));
    P->Imp(70, 114, data(n(QStringLiteral("DATA_EMISSAO"))));
    TQuery *it = F->Q_Item_Nota;
    int l = 72;
    for (it->First(); !it->Eof(); it->Next(), ++l) {
        if (it->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull())
            continue;
        P->Imp(l, 9, F->RetRec(FormatFloat(QStringLiteral("#######"), it->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsFloat()), 7));
        P->Imp(l, 17, it->FieldByName(QStringLiteral("DESCRICAO"))->AsString().left(70));
        P->Imp(l, 101, F->RetRec(FormatFloat(QStringLiteral("#####.00"), it->FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsFloat()), 7));
        P->Imp(l, 108, F->RetRec(valor(it->FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat()), 10));
        P->Imp(l, 122, F->RetRec(valor(it->FieldByName(QStringLiteral("TOTAL_ITEM"))->AsFloat()), 10));
    }
}

}  // namespace

void ImpressaoNotaSaidaMasquedo(TF_Nota_Faturada **F) { Impressao(*F, masquedo()).executa(); }
void ImpressaoNotaSaidaMasquedoVelquira(TF_Nota_Faturada **F) { Impressao(*F, velquira()).executa(); }
void ImpressaoNotaSaidaMasquedoPescoba(TF_Nota_Faturada **F) { Impressao(*F, pescoba()).executa(); }

NOVRA_EXPORT void ex_impressao_nota_saida_masquedo(void *F) { ImpressaoNotaSaidaMasquedo(static_cast<TF_Nota_Faturada **>(F)); }
NOVRA_EXPORT void ex_impressao_nota_saida_masquedo_velquira(void *F) { ImpressaoNotaSaidaMasquedoVelquira(static_cast<TF_Nota_Faturada **>(F)); }
NOVRA_EXPORT void ex_impressao_nota_saida_masquedo_pescoba(void *F) { ImpressaoNotaSaidaMasquedoPescoba(static_cast<TF_Nota_Faturada **>(F)); }

