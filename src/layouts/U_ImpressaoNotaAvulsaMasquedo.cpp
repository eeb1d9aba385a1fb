/*
 * Derives the stand-alone forms from the outgoing-note forms of the same papers.
 * FormularioAvulsoDoPapel translates a Formulario into a FormularioAvulso; planta adds what the
 * two plant forms share, and each form function then overrides its own differences. The main form
 * carries PlantaAvulsaMasquedo, which swaps in a plant's form by company number, while the plants'
 * forms can also be printed directly. Order matters in all of this: an override placed before the
 * translation would be lost.
 */
#include "layouts/U_ImpressaoNotaAvulsaMasquedo.h"

#include "db/Field.h"
#include "db/Query.h"
#include "layouts/U_ImpressaoNotaSaidaMasquedo.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA_Controles.h"

namespace layout {

// Copies positions one by one from the outgoing-note paper, so moving a field there moves it here
// too, unless a form function sets it again afterwards. The settings at the end do not come from s
// and are common to all the forms built from it.
FormularioAvulso FormularioAvulsoDoPapel(const Formulario &s)
{
    FormularioAvulso f;
    f.tag = s.tag;
    f.linhas = s.linhas;
    f.colunas = s.colunas;
    f.lpp = TLpp::Oito;
    f.pitch = TFonteTamanho::S20cpp;
    f.confirmacao = Confirmacao::Setup;
    f.itens = Itens::Corpo;
    f.dadosEmpresa = true;
    f.impressaoNumero = ImpressaoNumero::Comp12;
    f.marca = s.marca, f.numero = s.numero, f.natureza = s.natureza, f.operacao = s.operacao;
    f.nome = s.nome, f.documento = s.documento, f.emissao = s.emissao;
    f.endereco = s.endereco, f.bairro = s.bairro, f.cep = s.cep, f.saida = s.saida;
    f.cidade = s.cidade, f.fone = s.fone, f.uf = s.uf, f.inscricao = s.inscricao, f.horaSaida = s.hora;
    // Titles that follow one another get the counters 0, 1, 2 and so on as lines, not lines of the
    // page, and all take the columns of the first slot. With maxTitulos at 3 the lines are 0 to 2;
    // with 0 the loop does not run and titulos[0] is not read. Otherwise the paper's own slots are
    // taken as they are.
    if (s.modoTitulos == Titulos::Seguidos) {
        f.titulosAposExtenso = true;
        for (int i = 0; i < s.maxTitulos; ++i)
            f.slotsTitulos.push_back({i, s.titulos[0].cNumero, s.titulos[0].cData, s.titulos[0].cValor});
    } else {
        f.slotsTitulos = s.titulos;
    }
    f.linhaItens = s.linhaCorpo;
    f.corpo.cod = s.cCod, f.corpo.desc = s.cDesc, f.corpo.qtd = s.cQtd, f.corpo.clas = s.cClas, f.corpo.cst = s.cCst;
    f.corpo.un = s.cUn, f.corpo.peso = s.cPeso, f.corpo.unit = s.cUnit, f.corpo.total = s.cTotal, f.corpo.icms = s.cAliq;
    for (int i = 0; i < 5; ++i) {
        f.totais[i] = {s.linhaTotais1, s.tCol[i]};
        // A zero in tCol2 means the same column as in the first row: with tCol at 44 and tCol2 at
        // 0 the total goes to column 44. Column 0 can therefore not be asked for in the second
        // row.
        f.totais[5 + i] = {s.linhaTotais2, s.tCol2[i] ? s.tCol2[i] : s.tCol[i]};
    }
    // The order has to be that of the transporte indexes, since FormularioAvulsoPescoba later
    // replaces two entries by name.
    const Pos transporte[NTransporte] = {s.transp,    s.tipoFrete, s.placa,   s.cgcTransp, s.endTransp, s.cidTransp,
                                         s.ufTransp,  s.ieTransp,  s.volumes, s.especie,   s.bruto,     s.liquido};
    std::copy(transporte, transporte + NTransporte, f.transporte);
    f.produtor = s.produtor;
    f.pedacoProdutor = s.pedacoProdutor;
    std::copy(s.rCol, s.rCol + 5, f.colResumo);
    f.linhaLegenda = s.linhaClass;
    f.colLegenda = s.clCol;
    f.linhaPe = s.linhaCanhoto;
    f.colPeData = s.cData, f.colPeCliente = s.cCliente, f.cortePeCliente = s.corteCliente, f.colPeValor = s.cValor, f.colPeNumero = s.cNumero;
    // What every Masquedo stand-alone form prints alike.
    f.substituicao = true;
    f.formatoPeso = QStringLiteral("###.00");
    f.placaComp12 = true;
    f.resumoComTitulo = false;
    return f;
}

namespace {

// The plant forms' body and lower blocks.
FormularioAvulso planta(const Formulario &s)
{
    // The translation comes first because it returns a whole new form; the settings below are laid
    // over it.
    FormularioAvulso f = FormularioAvulsoDoPapel(s);
    f.obsCorpo = {122, 2, 16, 16};
    f.obsGrupo = {122, 3, 16, 11};
    f.colClausulaCif = 16;
    f.colAdicionaisCorrente = 5;
    f.pedacoAdicionais = 48;
    f.pecasAdicionais = 6;
    return f;
}

// The items again below the foot: heading line, then one line an item.
void copiaVelquira(NotaAvulsaAberta &n, TQuery *itens)
{
    const int linha = 70;
    TRDprint *P = n.impressora;
    TField *emissao = n.nota->FieldByName(QStringLiteral("DATA_EMISSAO"));
    P->Imp(linha, 11, n.texto(QStringLiteral("NOME_CLIENTE")).left(52));
    // The number is filled with zeros to six digits, 123 as 000123.
    P->Imp(linha, 75, FormatFloat(QStringLiteral("000000"), n.impresso));
    // A note without an issue date leaves the place blank.
    P->Imp(linha, 114, emissao->IsNull() ? QString() : emissao->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
    int l = linha + 2;
    // First rewinds the query, which may already have been read to its end for the body. The loop
    // leaves it at the end again, so whoever reads the items afterwards has to rewind too.
    for (itens->First(); !itens->Eof(); itens->Next(), ++l) {
        auto f = [itens](const char *c) { return itens->FieldByName(QString::fromLatin1(c)); };
        // An item without a code leaves columns 9 to 15 blank but still takes its line.
        if (!f("CODIGO_PRODUTO")->IsNull())
            P->Imp(l, 9, PreencheEsquerda(FormatFloat(QStringLiteral("#####"), f("CODIGO_PRODUTO")->AsFloat()), 7));
        // Cut to 50 characters, the description ends at column 66 and an item never needs a second
        // line.
        P->Imp(l, 17, JuntaLinhas(TiraAcentos(f("DESCRICAO")->AsString())).left(50));
        // Six places from column 101 end at 106, so 999.99 fills them, one column before the price
        // at 108.
        P->Imp(l, 101, PreencheEsquerda(FormatFloat(QStringLiteral("#####.00"), f("PESO")->AsFloat()), 6));
        P->Imp(l, 108, PreencheEsquerda(FormatFloat(QStringLiteral("###,###,##0.0000"), f("VALOR_UNITARIO")->AsFloat()), 12));
        P->Imp(l, 122, PreencheEsquerda(FormatFloat(QStringLiteral("###,###,##0.00"), f("VALOR_TOTAL")->AsFloat()), 10));
    }
}

}  // namespace

FormularioAvulso FormularioAvulsoVelquira()
{
    FormularioAvulso f = planta(FormularioSaidaVelquira());
    // Has to follow planta, which brings in the tag of the outgoing form.
    f.tag.clear();
    f.linhaResumo = 54;
    // The copy of the items belongs to this form alone; the Pescoba form does not set this step.
    f.passos.aposPe = copiaVelquira;
    return f;
}

FormularioAvulso FormularioAvulsoPescoba()
{
    FormularioAvulso f = planta(FormularioSaidaPescoba());
    f.tag = QStringLiteral("7919");
    // Two places differ from the outgoing paper; the other ten stay as translated.
    f.transporte[Transportadora] = {44, 5};
    f.transporte[Placa] = {45, 91};
    f.linhaResumo = 51;
    // The totals stand on line 39: the body holds lines 21 to 38.
    f.limiteCorpo = 18;
    return f;
}

FormularioAvulso FormularioAvulsoMasquedo()
{
    FormularioAvulso f = FormularioAvulsoDoPapel(FormularioSaidaMasquedo());
    // Companies 4 and 5 get a plant's form through this function. Those forms set no planta of
    // their own, so the choice is made once.
    f.planta = PlantaAvulsaMasquedo;
    f.operacao = {12, 52};
    f.corpo.clas = 70;
    f.corpo.ipi = 155;
    f.corpo.larguraUnit = 10;
    f.extenso = {25, 14};
    f.obsCorpo = {150, 2, 11, 11};
    f.obsGrupo = {143, 3, 11, 11};
    f.colClausulaCif = 11;
    f.produtorFixaLinha = true;
    f.passos.produtor = ProdutorSemEmpresa15;
    f.linhaResumo = 71;
    f.adicionaisAposResumo = true;
    f.colAdicionaisCorrente = 2;
    f.pedacoAdicionais = 70;
    f.pecasAdicionais = 2;
    return f;
}

std::optional<QString> ProdutorSemEmpresa15(const NotaAvulsaAberta &n)
{
    // Company 15 gives no value at all, which is not the same as an empty text; the others get
    // what ProdutorComSif returns.
    return n.numero(QStringLiteral("CODIGO_EMPRESA")) == 15 ? std::nullopt : ProdutorComSif(n);
}

bool PlantaAvulsaMasquedo(int empresa, FormularioAvulso &destino)
{
    // For any other company destino is left untouched. The choice below tells 4 from everything
    // else, so a company added to this test alone would get the Pescoba form.
    if (empresa != 4 && empresa != 5)
        return false;
    destino = empresa == 4 ? FormularioAvulsoVelquira() : FormularioAvulsoPescoba();
    return true;
}

}  // namespace layout

void ImpressaoNotaAvulsaMasquedoVelquira(QObject *dono, TRDprint *impressora)
{
    layout::ImprimeNotasAvulsas(dono, impressora, layout::FormularioAvulsoVelquira());
}
void ImpressaoNotaAvulsaMasquedoPescoba(QObject *dono, TRDprint *impressora)
{
    layout::ImprimeNotasAvulsas(dono, impressora, layout::FormularioAvulsoPescoba());
}
// The entry that chooses by company; the two above print their plant's form whatever the company
// is.
void ImpressaoNotaAvulsaMasquedo(QObject *dono, TRDprint *impressora)
{
    layout::ImprimeNotasAvulsas(dono, impressora, layout::FormularioAvulsoMasquedo());
}

NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_avulsa_masquedo_velquira, ImpressaoNotaAvulsaMasquedoVelquira)
NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_avulsa_masquedo_pescoba, ImpressaoNotaAvulsaMasquedoPescoba)
NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_avulsa_masquedo, ImpressaoNotaAvulsaMasquedo)
